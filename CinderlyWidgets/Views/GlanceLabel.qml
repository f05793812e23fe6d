import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A button's label: its symbol, then its title.
Row {
    id: label

    property string title
    property string symbol
    property font font: Theme.fonts.fixed(12, Font.DemiBold)
    property color color: Theme.palette.ink
    property int iconScale: SymbolScale.Small

    spacing: 5

    Symbol {
        name: label.symbol
        size: label.font.pixelSize
        symbolScale: label.iconScale
        color: label.color
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        text: label.title
        textFormat: Text.PlainText
        font: label.font
        color: label.color
        maximumLineCount: 1
        anchors.verticalCenter: parent.verticalCenter
    }
}
