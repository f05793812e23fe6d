import QtQuick
import QtQuick.Controls
import Cinderly

// The window of one smoke, its value the smoke's id: the smoke's page (the content the views set
// for this scene, given the id as `smokeID`) under the application's menus. The page titles the
// window with its smoke's title.
ApplicationWindow {
    id: window

    property string value

    objectName: "smoke"
    title: "Smoke"
    width: 900
    height: 680
    minimumWidth: 700
    minimumHeight: 600

    Component.onCompleted: {
        const menus = Qt.createComponent("qrc:/qt/qml/Cinderly/Scenes/CinderlyMenuBar.qml")
        if (menus.status === Component.Ready)
            window.menuBar = menus.createObject(window)
        content.setSource(WindowRegistry.content("smoke"), { smokeID: window.value })
    }

    MainWindowRaiser {}
    // A smoke's window is one of the application's documents: Ctrl+W closes it, Escape does not.
    WindowCloseKeys {
        closesOnEscape: false
    }

    Loader {
        id: content
        objectName: "content"
        anchors.fill: parent
    }
}
