import QtQuick
import Cinderly

// The settings window; the views set what it shows as this scene's content.
Window {
    property string value

    objectName: "settings"
    title: "Settings"
    width: 720
    height: 760
    minimumWidth: 480
    minimumHeight: 540

    MainWindowRaiser {}
    WindowShortcuts {}
    WindowCloseKeys {}

    Loader {
        objectName: "content"
        anchors.fill: parent
        source: WindowRegistry.content("settings")
    }
}
