import QtQuick
import QtQuick.Templates as T
import Cinderly.DesignSystem
import Cinderly.Theme

// A panel of the support screens: its one content item padded 20 points, across the full width
// offered and at the leading edge, on the card surface.
T.Control {
    id: panel

    default property Item content

    padding: Theme.spacing.card
    contentItem: content
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    background: RoundedShape {
        radius: Theme.radius.card
        color: Theme.palette.cardSurface
    }
}
