import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A short line sample of a series colour for a legend, solid or dashed.
SwatchPainter {
    property real swatchWidth: 14

    implicitWidth: swatchWidth
    implicitHeight: 3
    Accessible.ignored: true
}
