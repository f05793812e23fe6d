import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// Holds the place of the library's smoke card: the same inputs, the smoke's title, status line and
// start, and `open()` when clicked.
Button {
    id: card

    property var smoke
    property bool featured: false
    signal open()

    objectName: "smokeCard"
    Look.variant: Look.Card
    Accessible.name: smoke ? smoke.title : ""
    Accessible.description: "Opens this smoke"
    onClicked: card.open()

    contentItem: ColumnLayout {
        spacing: Theme.spacing.small

        StyledText {
            objectName: "smokeCardTitle"
            Layout.fillWidth: true
            Layout.topMargin: card.featured ? Theme.spacing.page : Theme.spacing.card
            Layout.leftMargin: card.featured ? Theme.spacing.page : Theme.spacing.card
            Layout.rightMargin: card.featured ? Theme.spacing.page : Theme.spacing.card
            text: card.smoke ? card.smoke.title : ""
            textStyle: TextStyle.Headline
            weight: Font.DemiBold
            rounded: true
            wrapMode: Text.Wrap
        }
        StyledText {
            Layout.fillWidth: true
            Layout.leftMargin: card.featured ? Theme.spacing.page : Theme.spacing.card
            Layout.rightMargin: card.featured ? Theme.spacing.page : Theme.spacing.card
            Layout.bottomMargin: card.featured ? Theme.spacing.page : Theme.spacing.card
            text: card.smoke ? card.smoke.headline : ""
            textStyle: TextStyle.Subheadline
            color: Theme.palette.inkSecondary
            wrapMode: Text.Wrap
        }
    }
}
