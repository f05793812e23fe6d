import QtQuick
import Cinderly

// The keys that close a window other than the main one: the desktop's Close keys (Ctrl+W), and
// Escape in a secondary window (settings, support, About). A sheet or popup open in the window
// takes them first, and closes.
Item {
    id: keys

    property bool closesOnEscape: true

    Shortcut {
        objectName: "closeWindowShortcut"
        sequences: WindowRegistry.closeKeys
        onActivated: keys.Window.window.close()
    }
    Shortcut {
        objectName: "escapeWindowShortcut"
        sequence: "Escape"
        enabled: keys.closesOnEscape
        onActivated: keys.Window.window.close()
    }
}
