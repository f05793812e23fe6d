import QtQuick
import QtQuick.Templates as T
import Cinderly.DesignSystem
import Cinderly.Theme

// Content padded onto a card surface. The card is as wide as the space offered and lays its one
// content item (usually a layout) out to that width less its padding, at the leading edge; its
// height is the content's for that width.
T.Control {
    id: card

    default property Item content
    property real radius: Theme.radius.card

    padding: Theme.spacing.card
    contentItem: content
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    background: EmberCardSurface {
        radius: card.radius
    }
}
