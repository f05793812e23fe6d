import QtQuick
import Cinderly.DesignSystem

// A symbol by its name, drawn from the icon font: it takes a colour and a size as text does.
// Symbols are decoration; the text beside them is what assistive technologies read.
Text {
    property string name
    property real size: 13

    text: Theme.symbol(name)
    font.family: Theme.iconFamily
    font.pixelSize: Math.max(1, Math.round(size))
    color: Theme.palette.ink
    textFormat: Text.PlainText
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Text.AlignHCenter
    Accessible.ignored: true
}
