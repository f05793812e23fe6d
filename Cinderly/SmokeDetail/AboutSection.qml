import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// "About this smoke": its foods, notes, rating, reminders and time zone, then the exports and the
// deletion.
// Delegates read the section's inputs, which this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: section

    // SmokeDetailModel's about.
    property var values: ({})
    property bool preparingZip: false
    property bool canEditDetails: true

    signal openSheet(string kind)
    signal chosen(string id)
    signal rate(var rating)

    objectName: "aboutSection"
    spacing: Theme.spacing.large

    EmberSectionHeader {
        Layout.fillWidth: true
        title: "About this smoke"
        accessory: section.values.canEdit === true && section.canEditDetails ? editButton : null
    }
    Button {
        id: editButton
        objectName: "editAbout"
        visible: section.values.canEdit === true && section.canEditDetails
        flat: true
        text: "Edit"
        font: Theme.fonts.fixed(12, Font.DemiBold)
        onClicked: section.openSheet("editAbout")
    }
    EmberCard {
        Layout.fillWidth: true
        ColumnLayout {
            spacing: Theme.spacing.large
            Label {
                visible: (section.values.foods || []).length === 0
                text: "No food yet"
                color: Theme.palette.inkSecondary
            }
            LayoutRepeater {
                model: section.values.foods || []
                delegate: ColumnLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: Theme.spacing.xxsmall
                    Label {
                        Layout.fillWidth: true
                        text: modelData.name
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.fonts.fixed(13, Font.Medium)
                    }
                    Label {
                        Layout.fillWidth: true
                        text: modelData.detail
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.fonts.fixed(11)
                        color: Theme.palette.inkSecondary
                    }
                    Label {
                        visible: modelData.notes.length > 0
                        Layout.fillWidth: true
                        text: modelData.notes
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.fonts.fixed(11)
                        color: Theme.palette.inkSecondary
                    }
                }
            }
            Rectangle {
                visible: (section.values.notes || "").length > 0
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.palette.hairline
            }
            Label {
                objectName: "aboutNotes"
                visible: text.length > 0
                Layout.fillWidth: true
                text: section.values.notes || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.fonts.fixed(12)
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.palette.hairline
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spacing.medium
                Label {
                    width: Math.max(implicitWidth, parent.width - stars.implicitWidth - Theme.spacing.medium)
                    text: "Rating"
                    font: Theme.fonts.fixed(12)
                }
                StarRating {
                    id: stars
                    objectName: "rating"
                    value: section.values.rating === undefined ? null : section.values.rating
                    editable: section.values.canRate === true
                    onEdited: rating => section.rate(rating)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Label { Layout.fillWidth: true; text: "Reminders"; font: Theme.fonts.fixed(12) }
                Label {
                    objectName: "reminders"
                    text: section.values.reminders || ""
                    font: Theme.fonts.fixed(12)
                    color: Theme.palette.inkSecondary
                }
            }
            RowLayout {
                visible: (section.values.timeZone || "").length > 0
                Layout.fillWidth: true
                Label { Layout.fillWidth: true; text: "Time zone"; font: Theme.fonts.fixed(12) }
                Label {
                    objectName: "timeZone"
                    Layout.maximumWidth: section.width / 2
                    text: section.values.timeZone || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignRight
                    font: Theme.fonts.fixed(12)
                    color: Theme.palette.inkSecondary
                }
            }
        }
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spacing.regular
        Button {
            objectName: "aboutExport"
            text: "Export"
            icon.name: "square.and.arrow.up"
            Look.variant: Look.EmberFill
            Look.minimumHeight: Theme.controlHeight.medium
            onClicked: aboutExportMenu.popup()
            ExportMenu {
                id: aboutExportMenu
                preparingZip: section.preparingZip
                onChosen: id => section.chosen(id)
            }
        }
        Button {
            objectName: "aboutDelete"
            visible: section.values.showsDelete === true
            enabled: section.values.deleteEnabled === true
            text: "Delete"
            icon.name: "trash"
            Look.variant: Look.EmberFill
            Look.minimumHeight: Theme.controlHeight.medium
            Look.destructive: true
            onClicked: section.chosen("delete")
        }
    }
    Label {
        objectName: "recordingHint"
        visible: section.values.recordingHint === true
        text: "Stop recording to delete this smoke."
        font: Theme.fonts.fixed(11)
        color: Theme.palette.inkSecondary
    }
}
