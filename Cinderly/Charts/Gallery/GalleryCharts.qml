import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Charts
import Cinderly.Charts.Gallery

// The charts over fixture smokes of one, 24 and 72 hours and a planned copy: the main chart in
// each page layout with its legend and data table, a cursor held at a fixed time, and the small
// charts of cards, rows, the menu bar and the widget.
ColumnLayout {
    id: page

    spacing: Theme.spacing.section

    ChartGallery {
        id: fixtures
    }

    WorkspaceSectionHeading {
        Layout.fillWidth: true
        title: "Smoke chart · three days, finished (wide)"
    }
    EmberCard {
        Layout.fillWidth: true

        ColumnLayout {
            spacing: Theme.spacing.regular

            EmberSmokeChart {
                Layout.fillWidth: true
                source: fixtures.threeDays
                layout: ChartLayout.Wide
            }
            EmberChartLegend {
                Layout.fillWidth: true
                source: fixtures.threeDays
            }
            EmberChartData {
                Layout.fillWidth: true
                source: fixtures.threeDays
            }
        }
    }

    WorkspaceSectionHeading {
        Layout.fillWidth: true
        title: "A day on two smokers, live (column), with the cursor held at 2 PM"
    }
    EmberCard {
        Layout.fillWidth: true
        Layout.maximumWidth: 760

        ColumnLayout {
            spacing: Theme.spacing.regular

            EmberSmokeChart {
                id: dayChart
                Layout.fillWidth: true
                source: fixtures.oneDay
                layout: ChartLayout.SingleColumn

                SmokeChartCursor {
                    anchors.fill: parent
                    source: fixtures.oneDay
                    layout: ChartLayout.SingleColumn
                    dark: Theme.dark
                    fontFamily: Theme.fonts.family
                    time: new Date(fixtures.now.getTime() - 4 * 3600 * 1000)
                }
            }
            EmberChartLegend {
                Layout.fillWidth: true
                source: fixtures.oneDay
            }
            EmberChartData {
                Layout.fillWidth: true
                source: fixtures.oneDay
            }
        }
    }

    WorkspaceSectionHeading {
        Layout.fillWidth: true
        title: "One hour, live, and a planned copy (phone)"
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spacing.xxlarge

        EmberCard {
            width: 390

            ColumnLayout {
                spacing: Theme.spacing.regular

                EmberSmokeChart {
                    Layout.fillWidth: true
                    source: fixtures.oneHour
                    layout: ChartLayout.Phone
                }
                EmberChartLegend {
                    Layout.fillWidth: true
                    source: fixtures.oneHour
                }
                EmberChartData {
                    Layout.fillWidth: true
                    source: fixtures.oneHour
                    expanded: true
                }
            }
        }
        EmberCard {
            width: 390

            EmberSmokeChart {
                source: fixtures.planned
                layout: ChartLayout.Phone
            }
        }
    }

    WorkspaceSectionHeading {
        Layout.fillWidth: true
        title: "Small charts"
    }
    EmberCard {
        Layout.fillWidth: true

        GridLayout {
            columns: 2
            columnSpacing: Theme.spacing.xxlarge
            rowSpacing: Theme.spacing.large

            StyledText { text: "Plan bar" }
            EmberPlanBar {
                Layout.fillWidth: true
                plan: fixtures.plan
                timeZoneID: fixtures.timeZoneID
                laneHeight: 24
                showsTimes: true
                serveLabel: "Serve 4:00 PM"
            }
            StyledText { text: "Curves: 1, 24 and 72 hours; dimmed" }
            Row {
                spacing: Theme.spacing.large
                EmberCurveThumb { points: fixtures.hourCurve; dot: true }
                EmberCurveThumb { points: fixtures.dayCurve; dot: true }
                EmberCurveThumb { points: fixtures.threeDayCurve; dot: true }
                EmberCurveThumb { points: fixtures.threeDayCurve; dimmed: true; dot: true }
            }
            StyledText { text: "Last time, lane" }
            Row {
                spacing: Theme.spacing.large
                EmberGhostThumb { points: fixtures.threeDayHours; gap: 4; dotWidth: 2 }
                EmberLaneThumb {
                    width: 160
                    lane: fixtures.lane
                    start: fixtures.laneStart
                    end: fixtures.laneEnd
                    now: fixtures.now
                    laneHeight: 10
                }
            }
            StyledText { text: "Log strip: curve, lane" }
            Row {
                spacing: Theme.spacing.large
                EmberLogStrip { points: fixtures.threeDayHours; duration: 72; hours: 72; guides: true }
                EmberLogStrip { duration: 20; hours: 24; phases: fixtures.lane; phaseStart: fixtures.laneStart; guides: true }
            }
            StyledText { text: "Sparkline: live with a projection" }
            EmberSparkline {
                points: fixtures.dayCurve
                window: 7200
                target: 203
                eta: fixtures.sparklineEta
                now: fixtures.now
                live: true
            }
        }
    }
}
