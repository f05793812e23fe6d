import QtQuick
import Cinderly.DesignSystem
import Cinderly.Charts

// A smoke's phase lane with the current instant marked, for cards and rows; `lane` comes from a
// model (a chartLane). Hidden from assistive technologies.
LaneThumbPainter {
    dark: Theme.dark
    implicitWidth: 120
    implicitHeight: 16
    Accessible.ignored: true
}
