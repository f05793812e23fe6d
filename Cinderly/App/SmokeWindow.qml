import QtQuick
import Cinderly

// The smoke window; the views set what it shows as this scene's content; its value is the smoke id.
Window {
    property string value

    objectName: "smoke"
    title: "Smoke"
    width: 900
    height: 680

    Loader {
        objectName: "content"
        anchors.fill: parent
        source: WindowRegistry.content("smoke")
    }
}
