import QtQuick
import Cinderly.Theme

// The raised card that dialogs, menus and popups stand on, lifted by the card's shadow and edged
// so that it parts from a card under it in the dark.
Item {
    property real radius: Theme.radius.card

    CardSurface {
        anchors.fill: parent
        anchors.margins: -margin
        radius: parent.radius
        dark: Theme.dark
    }
    RoundedShape {
        anchors.fill: parent
        radius: parent.radius
        strokeWidth: 1
        strokeColor: Theme.palette.hairline
    }
}
