import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Charts

// Under the smoke chart, the collapsed "Chart data" disclosure. Opened, it lists the numbers
// behind the chart: a row per quarter hour of the chart's window with a column per legend line,
// then the smoke's notes in that window. Nothing is built while it is closed.
ColumnLayout {
    id: chartData

    required property SmokeChartSource source
    // The view's own state: closed at first, kept while the page shows new charts.
    property alias expanded: dataTable.expanded

    readonly property font headerFont: Theme.fonts.fixed(10, Font.DemiBold)
    readonly property font cellFont: Theme.fonts.fixed(12, Font.Normal, true)

    spacing: 0

    ChartDataTable {
        id: dataTable
        source: chartData.source
    }
    AbstractButton {
        id: disclosure
        objectName: "chartDataDisclosure"
        checkable: true
        checked: dataTable.expanded
        onToggled: dataTable.expanded = checked
        implicitWidth: implicitContentWidth
        implicitHeight: Math.max(Theme.controlHeight.medium, implicitContentHeight)
        Accessible.role: Accessible.Button
        Accessible.name: "Chart data"

        background: Item {
            FocusRing {
                shown: disclosure.visualFocus
                ringRadius: Theme.radius.small
            }
        }

        contentItem: RowLayout {
            spacing: Theme.spacing.small

            Symbol {
                name: "chevron.right"
                size: 12
                color: Theme.palette.inkSecondary
                rotation: disclosure.checked ? 90 : 0
            }
            Text {
                text: "Chart data"
                textFormat: Text.PlainText
                font: Theme.fonts.fixed(12, Font.DemiBold)
                color: Theme.palette.ink
            }
        }
    }
    Loader {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.medium
        active: dataTable.expanded
        visible: active

        // The content reaches this view by id, which this qmllint cannot follow.
        // qmllint disable unqualified
        sourceComponent: ColumnLayout {
            spacing: Theme.spacing.xxlarge

            Text {
                objectName: "chartDataEmpty"
                visible: dataTable.empty
                text: "No readings yet."
                textFormat: Text.PlainText
                font: Theme.fonts.fixed(12)
                color: Theme.palette.inkSecondary
            }
            Flickable {
                id: scroller
                objectName: "chartDataTable"
                Layout.fillWidth: true
                visible: !dataTable.empty
                implicitHeight: grid.height + Theme.spacing.xsmall
                contentWidth: grid.width
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: contentWidth > width ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                clip: true
                ScrollBar.horizontal: ScrollBar {
                    policy: scroller.contentWidth > scroller.width ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }

                ChartDataGrid {
                    id: grid
                    table: dataTable
                    headerFont: chartData.headerFont
                    cellFont: chartData.cellFont
                }
            }
            GridLayout {
                objectName: "chartDataNotes"
                Layout.fillWidth: true
                visible: dataTable.hasNotes
                columns: 2
                columnSpacing: Theme.spacing.xxxlarge
                rowSpacing: Theme.spacing.small

                Text {
                    text: "Time"
                    textFormat: Text.PlainText
                    font.family: chartData.headerFont.family
                    font.pixelSize: chartData.headerFont.pixelSize
                    font.weight: chartData.headerFont.weight
                    font.capitalization: Font.AllUppercase
                    color: Theme.palette.inkSecondary
                    Accessible.ignored: true
                }
                Text {
                    Layout.fillWidth: true
                    text: "Note"
                    textFormat: Text.PlainText
                    font.family: chartData.headerFont.family
                    font.pixelSize: chartData.headerFont.pixelSize
                    font.weight: chartData.headerFont.weight
                    font.capitalization: Font.AllUppercase
                    color: Theme.palette.inkSecondary
                    Accessible.ignored: true
                }
                Rectangle {
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: Theme.palette.hairline
                }
                LayoutRepeater {
                    model: dataTable.notes

                    Text {
                        required property string time
                        required property string title
                        required property int index

                        Layout.row: index + 2
                        Layout.column: 0
                        Layout.alignment: Qt.AlignTop
                        text: time
                        textFormat: Text.PlainText
                        font: chartData.cellFont
                        color: Theme.palette.inkSecondary
                        Accessible.role: Accessible.StaticText
                        Accessible.name: time + " " + title
                    }
                }
                LayoutRepeater {
                    model: dataTable.notes

                    Text {
                        required property string title
                        required property int index

                        Layout.row: index + 2
                        objectName: "chartDataNoteTitle"
                        Layout.column: 1
                        Layout.fillWidth: true
                        text: title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.fonts.fixed(12)
                        color: Theme.palette.ink
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
