import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// The wide layout's statement of what comes next, or how the smoke went, over its primary action.
EmberCard {
    id: card

    // SmokeDetailModel's nextStep and primaryAction.
    property var step: ({})
    property var action: ({})

    signal run()
    signal earlier()

    objectName: "nextStep"

    ColumnLayout {
        spacing: Theme.spacing.medium
        EmberCap {
            text: card.step.cap || ""
            font: Theme.fonts.fixed(10, Font.DemiBold)
            labelGrowth: Theme.fonts.growth
        }
        Label {
            objectName: "nextStepTitle"
            visible: text.length > 0
            Layout.fillWidth: true
            text: card.step.title || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.fonts.rounded(TextStyle.Title2, Font.DemiBold)
            color: Theme.palette.ink
        }
        Label {
            visible: text.length > 0
            Layout.fillWidth: true
            text: card.step.subtitle || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.fonts.fixed(12)
            color: Theme.palette.inkSecondary
        }
        PrimaryActionButton {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing.medium
            primary: card.action
            layout: "wide"
            onRun: card.run()
            onEarlier: card.earlier()
        }
    }
}
