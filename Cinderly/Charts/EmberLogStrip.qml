import QtQuick
import Cinderly.DesignSystem
import Cinderly.Charts

// The strip of an earlier smoke on a time scale in hours: its curve, or its phase lane when there
// is no curve, over a baseline as long as the smoke. Hidden from assistive technologies.
LogStripPainter {
    dark: Theme.dark
    implicitWidth: 200
    implicitHeight: 40
    Accessible.ignored: true
}
