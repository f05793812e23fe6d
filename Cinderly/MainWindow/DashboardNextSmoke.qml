import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.MainWindow

// In place of "Up next" while nothing is planned: an invitation to plan the next smoke.
Item {
    id: card

    required property DashboardLayout layout
    property string title

    implicitHeight: Math.max(layout.nextSmokeMinimumHeight, column.implicitHeight + 2 * Theme.spacing.page)
    clip: true

    EmberCardSurface {
        anchors.fill: parent
        radius: Theme.radius.card
    }
    EmberWelcomeCurve {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, card.layout.nextSmokeCurveWidth)
        height: card.layout.nextSmokeCurveHeight
        opacity: card.layout.nextSmokeCurveOpacity
    }
    ColumnLayout {
        id: column
        x: Theme.spacing.page
        y: Theme.spacing.page
        width: parent.width - 2 * Theme.spacing.page
        spacing: Theme.spacing.xxxlarge

        RowLayout {
            spacing: Theme.spacing.small
            Symbol {
                name: "calendar.badge.clock"
                size: Theme.fonts.text(TextStyle.Caption2).pixelSize
                color: Theme.palette.inkSecondary
            }
            Text {
                text: "YOUR NEXT SMOKE"
                textFormat: Text.PlainText
                font: Theme.fonts.tracked(Theme.fonts.text(TextStyle.Caption2, Font.DemiBold), MainWindowMetrics.eyebrowTracking)
                color: Theme.palette.inkSecondary
            }
        }
        StyledText {
            objectName: "nextSmokeTitle"
            Layout.fillWidth: true
            text: card.title
            textStyle: TextStyle.Title2
            weight: Font.Bold
            rounded: true
            wrapMode: Text.Wrap
        }
        StyledText {
            Layout.fillWidth: true
            Layout.maximumWidth: card.layout.nextSmokeTextWidth
            text: "Choose your food and serve time. Build a schedule, then keep every note and temperature with your smoke."
            textStyle: TextStyle.Subheadline
            color: Theme.palette.inkSecondary
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "planASmoke"
            highlighted: true
            text: "Plan a smoke"
            icon.name: "plus"
            onClicked: AppModel.newSmokeRequested = true
        }
    }
}
