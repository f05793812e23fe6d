import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.Library
import Cinderly.SmokeEditors

// The latest earlier smokes of the food being planned, as the earlier-smokes card's rows without
// their actions, or why there are none to show.
ColumnLayout {
    id: card

    property FleetStore store
    property string foodType
    // "F" or "C".
    property string unit: "F"

    objectName: "foodLogbook"
    spacing: Theme.spacing.regular

    FoodLogbookModel {
        id: logbook
        store: card.store
        foodType: card.foodType
        unit: card.unit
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
    PreviousSmokeRows {
        visible: logbook.rows.count > 0
        Layout.fillWidth: true
        model: logbook.rows
    }
}
