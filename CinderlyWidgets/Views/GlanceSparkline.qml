import QtQuick
import Cinderly.Theme
import Cinderly.Widgets

// The featured probe's last two hours, fading in from the left.
GlanceSparklinePainter {
    dark: Theme.dark
    nowColor: Theme.palette.accent
    Accessible.ignored: true
}
