import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// One card of the settings page: a symbol tile, the title over a subtitle that wraps, and the
// arrow; the whole card is the button.
Button {
    id: card

    property string title
    property string subtitle
    property string symbol

    Look.variant: Look.Card
    padding: 20
    Layout.fillWidth: true
    Accessible.name: title + ", " + subtitle

    contentItem: RowLayout {
        spacing: 16

        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 48
            implicitHeight: 48
            radius: 14
            color: Theme.palette.subtleFill
            Accessible.ignored: true

            Symbol {
                anchors.centerIn: parent
                name: card.symbol
                size: 22
                color: Theme.palette.ink
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 7

            StyledText {
                objectName: "cardTitle"
                Layout.fillWidth: true
                text: card.title
                textStyle: TextStyle.Headline
                rounded: true
                weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
            StyledText {
                objectName: "cardSubtitle"
                Layout.fillWidth: true
                text: card.subtitle
                textStyle: TextStyle.Subheadline
                color: Theme.palette.inkSecondary
                wrapMode: Text.Wrap
            }
        }
        Symbol {
            Layout.alignment: Qt.AlignTop
            name: "arrow.up.right"
            size: Theme.fonts.pixelSize(TextStyle.Caption)
            color: Theme.palette.inkTertiary
        }
    }
    // At least 116 points tall, as every card of the grid.
    implicitHeight: Math.max(116, implicitContentHeight + topPadding + bottomPadding)
}
