import QtQuick

// Groups glass surfaces so that they could blend together; without the newer glass they are shown
// as they are.
Item {
    default property alias content: holder.data
    property real spacing: -1

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }
}
