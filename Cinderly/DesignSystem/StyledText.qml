import QtQuick
import Cinderly.Theme

// Text in one of the platform's text styles, at the user's text size. Always plain text: what
// users and the service write is never read as markup.
Text {
    property int textStyle: TextStyle.Body
    property int weight: Font.Normal
    // The rounded design, whose digits also share one width.
    property bool rounded: false

    // One by one, so that a view's own `font.bold: true` keeps the rest.
    font.family: rounded ? Theme.fonts.roundedFamily : Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(textStyle)
    font.weight: weight !== Font.Normal ? weight : Theme.fonts.text(textStyle).weight
    color: Theme.palette.ink
    textFormat: Text.PlainText
}
