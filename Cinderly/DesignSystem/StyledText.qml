import QtQuick
import Cinderly.Theme

// Text in one of the platform's text styles, at the user's text size. Always plain text: what
// users and the service write is never read as markup.
Text {
    property int textStyle: TextStyle.Body
    property int weight: Font.Normal
    // The rounded design, whose digits also share one width.
    property bool rounded: false

    font: rounded ? Theme.fonts.rounded(textStyle, weight) : Theme.fonts.text(textStyle, weight)
    color: Theme.palette.ink
    textFormat: Text.PlainText
}
