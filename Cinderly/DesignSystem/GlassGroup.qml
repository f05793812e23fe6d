import QtQuick
import QtQuick.Templates as T

// Groups glass surfaces so that they could blend together; without the newer glass they are shown
// as they are. Its one content item is laid out across it.
T.Control {
    default property Item content

    contentItem: content
    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight
}
