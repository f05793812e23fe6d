import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A group on the card surface with the card's edge, its content padded as a card's.
T.Frame {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)

    padding: Theme.spacing.card
    font.family: Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Body)

    background: RoundedShape {
        radius: Theme.radius.card
        color: Theme.palette.cardSurface
        strokeWidth: 1
        strokeColor: Theme.palette.cardStroke
    }
}
