import QtQuick
import Cinderly.DesignSystem
import Cinderly.Charts

// A probe's recent readings fading in from the left; while live, the latest reading's dot and a
// dotted projection to the target at its expected time. Hidden from assistive technologies.
SparklinePainter {
    dark: Theme.dark
    implicitWidth: 96
    implicitHeight: 28
    Accessible.ignored: true
}
