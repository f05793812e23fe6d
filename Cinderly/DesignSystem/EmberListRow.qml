import QtQuick
import QtQuick.Templates as T
import Cinderly.DesignSystem
import Cinderly.Theme

// A list row on the card surface, with hairline separators along its top and bottom edges. It is
// as wide as the space offered and lays its one content item out to that width less its padding.
T.Control {
    id: row

    default property Item content

    padding: Theme.spacing.large
    contentItem: content
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    background: Rectangle {
        color: Theme.palette.cardSurface

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.palette.hairline
        }
        Rectangle {
            width: parent.width
            height: 1
            anchors.bottom: parent.bottom
            color: Theme.palette.hairline
        }
    }
}
