import QtQuick
import Cinderly
import Cinderly.Scenes

// The tray icon's popup: a frameless window near the icon (or by the pointer) that closes on
// Escape, once it loses the focus, or once it has opened a window of the application. It is as
// tall as what it shows.
Window {
    id: window

    property bool wasActive: false

    objectName: "menuBarPanel"
    title: "Cinderly"
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: content.implicitWidth
    height: content.implicitHeight
    color: "transparent"

    onActiveChanged: {
        if (active)
            wasActive = true
        else if (wasActive)
            close()
    }

    Shortcut {
        sequence: "Escape"
        onActivated: window.close()
    }

    MenuBarContent {
        id: content
        anchors.fill: parent
        store: AppModel.store
        unit: AppModel.settings.unit
        menuBarSmokerID: AppModel.settings.menuBarSmokerID
        onOpenSmoke: (smokeID) => {
            AppModel.openSmoke(smokeID)
            WindowRegistry.open("main")
            window.close()
        }
        onOpenApplication: {
            WindowRegistry.open("main")
            window.close()
        }
        onQuitRequested: Qt.quit()
    }
}
