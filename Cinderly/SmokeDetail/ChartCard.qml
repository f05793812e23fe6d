import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.Charts
import Cinderly.DesignSystem
import Cinderly.SmokeDetail

// The smoke's temperatures: while it runs and records, the window chips and the Earlier and Later
// buttons, then the chart, its legend and its data table, on a card. With nothing to plot yet, the
// plan and what ran of it as lanes. The chart, with the window and the hidden lines the user
// chose, is the page's: each layout makes its card anew.
Rectangle {
    id: card

    required property SmokeChartCard chart
    // "phone", "column" or "wide".
    property string layout: "phone"

    readonly property bool shown: card.chart.shows !== "none"
    readonly property bool lanesOnly: card.chart.shows === "lanes"

    objectName: "section-chart"
    visible: shown
    implicitHeight: shown ? column.implicitHeight : 0
    radius: Theme.radius.card
    color: Theme.palette.cardSurface
    border.color: Theme.palette.cardStroke

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        SmokeLanesCard {
            objectName: "lanesCard"
            visible: card.lanesOnly
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? implicitHeight : 0
            source: card.chart.source
            layout: card.layout
            dark: Theme.dark
            fontFamily: Theme.fonts.family
            Accessible.role: Accessible.Chart
            Accessible.name: "Phases"
            Accessible.description: card.chart.source.summary
        }
        GridLayout {
            objectName: "chartControls"
            visible: card.chart.showsControls && !card.lanesOnly
            Layout.fillWidth: true
            Layout.margins: Theme.spacing.large
            Layout.bottomMargin: 0
            columns: card.layout === "phone" ? 1 : 3
            columnSpacing: Theme.spacing.medium
            rowSpacing: Theme.spacing.medium

            RowLayout {
                objectName: "chartPaging"
                visible: card.chart.showsPaging
                Layout.alignment: Qt.AlignHCenter
                spacing: Theme.spacing.medium
                Button {
                    objectName: "chartEarlier"
                    text: "Earlier"
                    Look.variant: Look.EmberFill
                    icon.name: "chevron.left"
                    enabled: card.chart.canPageEarlier
                    onClicked: card.chart.pageEarlier()
                }
                Button {
                    objectName: "chartLater"
                    text: "Later"
                    Look.variant: Look.EmberFill
                    icon.name: "chevron.right"
                    // The chevron after the title: the label's row is laid out from the trailing edge.
                    LayoutMirroring.enabled: true
                    LayoutMirroring.childrenInherit: true
                    enabled: card.chart.canPageLater
                    onClicked: card.chart.pageLater()
                }
            }
            Item {
                visible: card.layout !== "phone"
                Layout.fillWidth: true
                Layout.minimumWidth: Theme.spacing.large
            }
            WorkspaceSegments {
                objectName: "chartRange"
                Layout.maximumWidth: card.layout === "phone" ? -1 : 380
                Layout.preferredWidth: card.layout === "phone" ? -1 : 380
                Layout.fillWidth: true
                title: "Range"
                selection: card.chart.range
                options: [{ value: "30m", title: "30 min" }, { value: "2h", title: "2 h" },
                          { value: "6h", title: "6 h" }, { value: "whole", title: "Whole smoke" }]
                onActivated: value => card.chart.range = value
            }
        }
        EmberSmokeChart {
            objectName: "smokeChart"
            visible: !card.lanesOnly
            Layout.fillWidth: true
            source: card.chart.source
            layout: card.layout === "wide" ? ChartLayout.Wide : card.layout === "column" ? ChartLayout.SingleColumn : ChartLayout.Phone
        }
        ColumnLayout {
            visible: card.chart.source.hasLegend && !card.lanesOnly
            Layout.fillWidth: true
            Layout.margins: Theme.spacing.large
            Layout.topMargin: card.layout === "phone" ? 0 : Theme.spacing.xsmall
            spacing: Theme.spacing.regular
            EmberChartLegend {
                Layout.fillWidth: true
                source: card.chart.source
            }
            EmberChartData {
                objectName: "chart-data"
                Layout.fillWidth: true
                source: card.chart.source
            }
        }
    }
}
