import QtQuick
import TesselUI

// A symbol by its name in the host's symbol font, sized to stand beside text in `textFont`; it
// takes a colour as text does. Decoration: what assistive technologies read is the text beside it.
Text {
    property string name
    property font textFont

    text: SupportSymbols.glyph(name)
    font.family: SupportSymbols.family
    font.pixelSize: Math.max(1, Math.round(SupportSymbols.pixelSize(textFont)))
    textFormat: Text.PlainText
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Text.AlignHCenter
    Accessible.ignored: true
}
