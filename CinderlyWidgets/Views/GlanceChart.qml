import QtQuick
import Cinderly.Theme
import Cinderly.Widgets

// The smoker's last hours: grid, setpoint, the featured probe filled, the grill and the other
// probes, marks, and while live the way to the target and the "now" dot.
GlanceChartPainter {
    dark: Theme.dark
    labelFont: Theme.fonts.fixed(9, Font.Medium)
    Accessible.ignored: true
}
