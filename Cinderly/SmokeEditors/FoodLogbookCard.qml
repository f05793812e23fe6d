import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.SmokeEditors

// The latest earlier smokes of the food being planned, or why there are none to show.
ColumnLayout {
    id: card

    property FleetStore store
    property string foodType

    objectName: "foodLogbook"
    spacing: Theme.spacing.regular

    FoodLogbookModel {
        id: logbook
        store: card.store
        foodType: card.foodType
    }
    Text {
        objectName: "logbookTitle"
        Layout.fillWidth: true
        text: logbook.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.fonts.sized(13, Font.DemiBold)
        color: Theme.palette.ink
    }
    BusyIndicator {
        visible: logbook.loading
        running: visible
        Layout.alignment: Qt.AlignHCenter
    }
    Text {
        objectName: "logbookMessage"
        visible: logbook.message.length > 0
        Layout.fillWidth: true
        text: logbook.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.fonts.sized(12)
        color: Theme.palette.inkSecondary
    }
    LayoutRepeater {
        model: logbook.rows
        delegate: ColumnLayout {
            required property var modelData
            Layout.fillWidth: true
            spacing: Theme.spacing.xxsmall
            Text {
                Layout.fillWidth: true
                text: parent.modelData.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.fonts.sized(13)
                color: Theme.palette.ink
            }
            Text {
                Layout.fillWidth: true
                text: parent.modelData.detail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.fonts.sized(12)
                color: Theme.palette.inkSecondary
            }
        }
    }
}
