import QtQuick
import Cinderly.DesignSystem
import Cinderly.Charts

// A tiny curve of an earlier smoke drawn as a row of dots; hidden from assistive technologies.
GhostThumbPainter {
    dark: Theme.dark
    implicitWidth: 52
    implicitHeight: 36
    Accessible.ignored: true
}
