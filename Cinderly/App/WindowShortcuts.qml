import QtQuick
import Cinderly

// The application's keys in the windows that have no menu bar: Ctrl+0 brings the main window
// forward and the desktop's Quit keys quit, as the menus of the other windows offer.
Item {
    Shortcut {
        objectName: "showMainWindowShortcut"
        sequence: WindowRegistry.mainWindowKeys
        onActivated: WindowRegistry.open("main")
    }
    Shortcut {
        objectName: "quitShortcut"
        sequence: WindowRegistry.quitKeys
        onActivated: Qt.quit()
    }
}
