import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// "Schedule": the phase table on a card, with the ways into the schedule editor and into
// correcting recorded times. The wide layout shows the card alone.
ColumnLayout {
    id: section

    // SmokeDetailModel's scheduleSection and scheduleTable.
    property var values: ({})
    property var table: ({})
    property bool showsHeader: true
    property bool canEditSchedule: true
    property bool canCorrectTimes: true

    signal openSheet(string kind)

    objectName: "scheduleSection"
    spacing: Theme.spacing.large

    EmberSectionHeader {
        visible: section.showsHeader
        Layout.fillWidth: true
        title: "Schedule"
        accessory: (section.values.headerAction || "").length > 0 && section.canEditSchedule ? headerButton : null
    }
    Button {
        id: headerButton
        objectName: "scheduleHeaderAction"
        visible: (section.values.headerAction || "").length > 0 && section.canEditSchedule && section.showsHeader
        flat: true
        text: section.values.headerAction || ""
        font: Theme.fonts.fixed(12, Font.DemiBold)
        onClicked: section.openSheet("editSchedule")
    }
    EmberCard {
        Layout.fillWidth: true
        ColumnLayout {
            spacing: Theme.spacing.large
            ScheduleTable {
                Layout.fillWidth: true
                values: section.table
            }
            Flow {
                objectName: "scheduleButtons"
                visible: section.values.showsEditButtons === true && (section.canEditSchedule || section.canCorrectTimes)
                Layout.fillWidth: true
                spacing: Theme.spacing.medium
                Button {
                    objectName: "editSchedule"
                    visible: section.canEditSchedule
                    text: "Edit Schedule"
                    icon.name: "calendar"
                    font.pixelSize: Theme.fonts.sized(11).pixelSize
                    Look.variant: Look.EmberFill
                    Look.minimumHeight: Theme.controlHeight.xsmall
                    onClicked: section.openSheet("editSchedule")
                }
                Button {
                    objectName: "correctTimes"
                    visible: section.values.showsCorrectTimes === true && section.canCorrectTimes
                    text: "Correct Times"
                    icon.name: "clock.arrow.circlepath"
                    font.pixelSize: Theme.fonts.sized(11).pixelSize
                    Look.variant: Look.EmberFill
                    Look.minimumHeight: Theme.controlHeight.xsmall
                    onClicked: section.openSheet("logTimes")
                }
            }
        }
    }
}
