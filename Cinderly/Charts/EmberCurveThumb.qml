import QtQuick
import Cinderly.DesignSystem
import Cinderly.Charts

// A tiny temperature curve with its ember fill and an end dot, for cards and rows. `points` are
// (milliseconds since 1970, °F); hidden from assistive technologies.
CurveThumbPainter {
    dark: Theme.dark
    implicitWidth: 52
    implicitHeight: 36
    Accessible.ignored: true
}
