import QtQuick
import Cinderly

// The support window; the views set what it shows as this scene's content.
Window {
    property string value

    objectName: "support"
    title: "Cinderly Support"
    width: 720
    height: 760
    minimumWidth: 680
    minimumHeight: 680

    MainWindowRaiser {}
    WindowShortcuts {}
    WindowCloseKeys {}

    Loader {
        objectName: "content"
        anchors.fill: parent
        source: WindowRegistry.content("support")
    }
}
