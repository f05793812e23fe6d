import QtQuick
import Cinderly.DesignSystem
import Cinderly.Charts

// A smoke's main temperature chart: phase lanes, curves and annotations drawn by the canvas, and
// while the pointer hovers over the plot a cursor with the readings near the hovered time. It
// takes all the width it is given; its height is the layout preset's unless its owner sets one.
// For assistive technologies it is one element that describes the chart in words.
Item {
    id: chart

    required property SmokeChartSource source
    // ChartLayout.Phone, Column or Wide: the smoke page's layout.
    property int layout: ChartLayout.SingleColumn

    implicitWidth: 640
    implicitHeight: canvas.metricsHeight

    Accessible.role: Accessible.Chart
    Accessible.name: "Temperatures and phases"
    Accessible.description: canvas.accessibilityDescription

    SmokeChartCanvas {
        id: canvas
        objectName: "chartCanvas"
        anchors.fill: parent
        source: chart.source
        layout: chart.layout
        dark: Theme.dark
        fontFamily: Theme.fonts.family
    }
    SmokeChartCursor {
        id: cursor
        objectName: "chartCursor"
        anchors.fill: parent
        source: chart.source
        layout: chart.layout
        dark: Theme.dark
        fontFamily: Theme.fonts.family
        // Follows the pointer at once; an invalid date hides it.
        time: hover.hovered ? cursor.timeAt(hover.point.position.x, hover.point.position.y) : new Date(NaN)
    }
    HoverHandler {
        id: hover
    }
}
