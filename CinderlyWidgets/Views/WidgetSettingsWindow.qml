import QtQuick
import Cinderly.Theme
import Cinderly.Widgets

// A widget's settings: the smoker it shows and its size; another widget, or this one removed.
Window {
    id: window

    required property WidgetSettingsModel settings

    // Wider only where the buttons need it (a large text size).
    width: Math.max(380, minimumWidth)
    height: content.implicitHeight + 2 * Theme.spacing.card
    minimumWidth: content.leastWidth + 2 * Theme.spacing.card
    color: Theme.palette.windowBackground
    title: "Smoker"

    // A secondary window: Escape and Ctrl+W, what every desktop closes a window with, close it as
    // Done does.
    Shortcut {
        objectName: "closeSettingsShortcut"
        sequences: ["Escape", "Ctrl+W"]
        onActivated: window.close()
    }

    WidgetSettingsView {
        id: content
        x: Theme.spacing.card
        y: Theme.spacing.card
        width: window.width - 2 * Theme.spacing.card
        settings: window.settings
        onDone: window.close()
    }
}
