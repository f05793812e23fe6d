import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// Text in the body style at the user's text size, plain text unless a view asks for markup: what
// users and the service write is never read as markup.
T.Label {
    textFormat: Text.PlainText
    font.family: Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Body)
    color: Theme.palette.ink
    linkColor: Theme.palette.info
}
