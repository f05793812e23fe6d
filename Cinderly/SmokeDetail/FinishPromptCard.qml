import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// Asks to finish a smoke left running long past its expected end.
EmberCard {
    id: card

    // SmokeDetailModel's finishPrompt.
    property var prompt: ({})

    signal finishAtExpectedEnd()
    signal finishNow()

    objectName: "finishPrompt"
    visible: prompt.shown === true

    ColumnLayout {
        spacing: Theme.spacing.regular
        RowLayout {
            spacing: Theme.spacing.small
            Symbol {
                name: "clock.badge.questionmark"
                color: Theme.palette.ink
            }
            Label {
                Layout.fillWidth: true
                text: "This smoke is still in progress. Finish it?"
                wrapMode: Text.Wrap
                font: Theme.fonts.fixed(13, Font.DemiBold)
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spacing.medium
            Button {
                objectName: "finishAtExpectedEnd"
                text: card.prompt.finishAtTitle || ""
                Look.variant: Look.EmberFill
                onClicked: card.finishAtExpectedEnd()
            }
            Button {
                objectName: "finishNow"
                text: "Finish Now"
                Look.variant: Look.EmberPrimary
                onClicked: card.finishNow()
            }
        }
    }
}
