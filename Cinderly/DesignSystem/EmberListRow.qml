import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A list row on the card surface, with hairline separators along its top and bottom edges.
Item {
    id: row

    default property alias content: holder.data
    property real padding: 12

    implicitWidth: holder.childrenRect.width + 2 * padding
    implicitHeight: holder.childrenRect.height + 2 * padding

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.cardSurface
    }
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
    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: row.padding
    }
}
