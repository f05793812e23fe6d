import QtQuick
import Cinderly.Theme
import Cinderly.Widgets

// The widget's background: light to dark downwards, with a faint red glow rising from below.
GlanceBackgroundPainter {
    dark: Theme.dark
    Accessible.ignored: true
}
