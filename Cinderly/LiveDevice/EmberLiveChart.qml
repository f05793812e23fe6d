import QtQuick
import Cinderly.DesignSystem
import Cinderly.LiveDevice
import Cinderly.Fleet

// The temperatures of one recording: the grill as a line, the first probe as a warm area, the other
// probes as coloured lines, the setpoint dashed, projections towards the targets, note pins and,
// while the grill is followed, "Now". Painted anew at each change of the cook and of `now`.
LiveChartPainter {
    id: chart

    objectName: "liveChart"
    dark: Theme.dark
    fontFamily: Theme.fonts.family
    labelSize: Theme.fonts.sized(11).pixelSize
    // 230 at the standard text size; larger labels take their room from the margins, not the plot.
    readonly property real preferredHeight: 172 + 58 * labelSize / 11
    Accessible.role: Accessible.Chart
    Accessible.name: accessibleLabel
    Accessible.description: accessibleValue
}
