import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A small tag with well-rounded corners. Its content is a text, with an optional symbol before it.
Item {
    id: chip

    property string text
    property string symbol

    readonly property real verticalPadding: Theme.accessibilitySize ? 6 : 0
    readonly property real symbolSpace: symbol.length > 0 ? chipSymbol.implicitWidth + row.spacing : 0

    // From the text's own width, so that the chip's width never waits on the row inside it.
    implicitWidth: 9 + symbolSpace + chipText.implicitWidth + 10
    implicitHeight: Math.max(24, row.implicitHeight + 2 * verticalPadding)

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    RoundedShape {
        anchors.fill: parent
        radius: Theme.radius.chip
        color: Theme.palette.subtleFill
    }
    Row {
        id: row
        x: 9
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.small

        Symbol {
            id: chipSymbol
            visible: chip.symbol.length > 0
            name: chip.symbol
            size: chipText.font.pixelSize
            symbolScale: SymbolScale.Small
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: chipText
            objectName: "chipText"
            text: chip.text
            textFormat: Text.PlainText
            font: Theme.fonts.emberChipLabel
            color: Theme.palette.ink
            maximumLineCount: Theme.accessibilitySize ? 3 : 1
            wrapMode: Theme.accessibilitySize ? Text.Wrap : Text.NoWrap
            elide: Text.ElideRight
            width: Math.max(0, Math.min(implicitWidth, chip.width - 19 - chip.symbolSpace))
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
