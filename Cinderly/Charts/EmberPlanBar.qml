import QtQuick
import Cinderly.DesignSystem
import Cinderly.Charts

// A smoke's planned phases as one lane across its width, optionally with their start times and a
// serve label beneath. `plan` comes from a model (a chartPlan); one element for assistive
// technologies, read as each phase with its length and start.
PlanBarPainter {
    dark: Theme.dark
    fontFamily: Theme.fonts.family
    implicitWidth: 320
    implicitHeight: barHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibilityLabel
}
