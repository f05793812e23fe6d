import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A group on the card surface with the card's edge, its content padded as a card's.
T.Frame {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)

    padding: Theme.spacing.card

    // The one item a view puts in it is laid out to its width, as in a card.
    readonly property Item soleContent: contentChildren.length === 1 ? contentChildren[0] : null

    Binding {
        target: control.soleContent
        property: "width"
        value: control.availableWidth
        when: control.soleContent !== null
    }
    font.family: Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Body)

    background: RoundedShape {
        radius: Theme.radius.card
        color: Theme.palette.cardSurface
        strokeWidth: 1
        strokeColor: Theme.palette.cardStroke
    }
}
