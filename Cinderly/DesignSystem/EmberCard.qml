import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// Content padded onto a card surface, as wide as the space offered, content at the leading edge.
Item {
    id: card

    default property alias content: holder.data
    property real padding: 20
    property real radius: 20

    implicitWidth: holder.childrenRect.width + 2 * padding
    implicitHeight: holder.childrenRect.height + 2 * padding

    EmberCardSurface {
        anchors.fill: parent
        radius: card.radius
    }
    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: card.padding
    }
}
