import QtQuick
import Cinderly

// The settings window; the views set what it shows as this scene's content.
Window {
    property string value

    objectName: "settings"
    title: "Settings"
    width: 680
    height: 520

    Loader {
        objectName: "content"
        anchors.fill: parent
        source: WindowRegistry.content("settings")
    }
}
