import QtQuick
import Cinderly.Theme

// A symbol by its name, drawn from the icon font: it takes a colour as text does. `size` is the
// pixel size of the text it stands beside, and `symbolScale` how large it is against that text (the
// small scale in badges and chips); the glyph is sized to match. Symbols are decoration; the
// text beside them is what assistive technologies read.
Text {
    property string name
    property real size: Theme.fonts.emberBody.pixelSize
    property int symbolScale: SymbolScale.Medium

    text: Theme.symbol(name)
    font.family: Theme.iconFamily
    font.pixelSize: Math.max(1, Math.round(Theme.fonts.symbolPixelSize(size, symbolScale)))
    color: Theme.palette.ink
    textFormat: Text.PlainText
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Text.AlignHCenter
    Accessible.ignored: true
}
