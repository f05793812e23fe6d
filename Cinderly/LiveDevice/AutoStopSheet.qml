import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.LiveDevice
import Cinderly.Fleet

// Moves the moment a recording stops on its own to 4, 8, 12, 24, 48 or 72 hours after its start;
// hours already past cannot be chosen. Only the recording stops; the grill keeps running.
// A delegate reads the view's ids, which this qmllint cannot follow into a component.
// qmllint disable unqualified
LiveSheet {
    id: sheet

    property FleetStore store
    property string cookID
    property int hours: 24

    objectName: "autoStopSheet"
    title: "Stop Recording By"
    confirmTitle: "Done"
    onAboutToShow: {
        sheetModel.now = Date.now()
        hours = sheetModel.autoStopHours
    }
    onConfirmed: {
        actions.setAutoStopHours(sheet.cookID, sheet.hours)
        sheet.accept()
    }

    AutoStopSheetModel {
        id: sheetModel
        store: sheet.store
        cookID: sheet.cookID
    }
    FleetActions {
        id: actions
        store: sheet.store
    }

    contentItem: ColumnLayout {
        spacing: 6
        Text {
            text: "Stop after"
            textFormat: Text.PlainText
            font: Theme.fonts.text(TextStyle.Headline)
            color: Theme.palette.ink
            Accessible.role: Accessible.Heading
        }
        LayoutRepeater {
            model: sheetModel.rows
            delegate: ItemDelegate {
                id: row
                required property var modelData
                objectName: "autoStopRow" + row.modelData.hours
                Layout.fillWidth: true
                Layout.minimumHeight: 36
                enabled: row.modelData.open
                opacity: row.modelData.open ? 1 : 0.4
                Accessible.name: row.modelData.text + ", " + row.modelData.time
                Accessible.selected: sheet.hours === row.modelData.hours
                onClicked: sheet.hours = row.modelData.hours
                contentItem: RowLayout {
                    spacing: 8
                    Text {
                        text: row.modelData.text
                        textFormat: Text.PlainText
                        font: Theme.fonts.sized(13)
                        color: Theme.palette.ink
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        text: row.modelData.time
                        textFormat: Text.PlainText
                        font: Theme.fonts.sized(12)
                        color: Theme.palette.inkSecondary
                    }
                    Symbol {
                        size: Theme.fonts.sized(13).pixelSize
                        objectName: "checkmark"
                        name: "checkmark"
                        color: Theme.palette.accent
                        opacity: sheet.hours === row.modelData.hours ? 1 : 0
                    }
                }
            }
        }
        Text {
            objectName: "autoStopFooter"
            Layout.fillWidth: true
            text: sheetModel.footer(sheet.hours)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.fonts.text(TextStyle.Footnote)
            color: Theme.palette.inkSecondary
        }
        Item { Layout.fillHeight: true }
    }
}
