import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.ServePlanning
import Cinderly.SmokeEditors

// "Started Earlier": the time a phase really began, between the latest start ahead of it (or a
// week ago) and now; Start hands it to the store and closes at once.
ColumnLayout {
    id: sheet

    property FleetStore store
    property string smokeID
    property string phaseID

    signal closeRequested()

    objectName: "startedEarlierForm"
    implicitWidth: 420
    implicitHeight: 340
    spacing: Theme.spacing.xxxlarge

    Component.onCompleted: if (visible) editor.load()
    onVisibleChanged: if (visible) editor.load()
    Keys.onEscapePressed: sheet.closeRequested()

    StartedEarlierEditor {
        id: editor
        objectName: "startedEarlierEditor"
        store: sheet.store
        smokeID: sheet.smokeID
        phaseID: sheet.phaseID
        onFinished: sheet.closeRequested()
    }
    EmberSheetToolbar {
        Layout.fillWidth: true
        title: "Started Earlier"
        confirmTitle: "Start"
        onCancelled: sheet.closeRequested()
        onConfirmed: editor.start()
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacing.card
        Layout.rightMargin: Theme.spacing.card
        spacing: Theme.spacing.xsmall
        Accessible.role: Accessible.StaticText
        Accessible.name: editor.capText + " " + editor.clockText + ", " + editor.dateText
        EmberCap {
            objectName: "startedCap"
            text: editor.capText
            symbol: editor.symbol
            font: Theme.fonts.fixed(10, Font.DemiBold)
            labelGrowth: Theme.fonts.numeralGrowth
        }
        Text {
            objectName: "startedClock"
            text: editor.clockText
            textFormat: Text.PlainText
            font: Theme.fonts.numeral(56, Font.DemiBold, TextStyle.LargeTitle)
            color: Theme.palette.ink
        }
        Text {
            text: editor.dateText
            textFormat: Text.PlainText
            font: Theme.fonts.sized(12)
            color: Theme.palette.inkSecondary
        }
    }
    EmberCard {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacing.card
        Layout.rightMargin: Theme.spacing.card
        ZonedDateTimeField {
            objectName: "startedAt"
            label: "Started at"
            instant: editor.time
            zoneID: editor.zoneID
            from: editor.earliest
            to: editor.latest
            onPicked: function(instant) { editor.time = instant; }
        }
    }
    Item {
        Layout.fillHeight: true
    }
}
