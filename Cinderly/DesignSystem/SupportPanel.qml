import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A panel of the support screens: its content padded 20 points, across the full width offered and
// at the leading edge, on the card surface.
Item {
    id: panel

    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width + 40
    implicitHeight: holder.childrenRect.height + 40

    RoundedShape {
        anchors.fill: parent
        radius: 20
        color: Theme.palette.cardSurface
    }
    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: 20
    }
}
