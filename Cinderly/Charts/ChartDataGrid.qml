import QtQuick
import Cinderly.DesignSystem
import Cinderly.Charts

// The chart data table laid out by columns, so that every column takes the width of its widest
// cell: the clock times, then one column per legend line with its values aligned to the trailing
// edge, under a header row and a hairline. Each data row is one element for assistive
// technologies, read as its time and every value.
Item {
    id: grid

    required property ChartDataTable table
    required property font headerFont
    required property font cellFont

    readonly property real headerHeight: headerMetrics.height
    readonly property real rowHeight: cellMetrics.height
    readonly property real rowGap: Theme.spacing.small
    // Where the first data row starts: under the header, its gap, the hairline and another gap.
    readonly property real firstRowY: headerHeight + 2 * rowGap + 1

    implicitWidth: columns.implicitWidth
    implicitHeight: columns.implicitHeight
    width: implicitWidth
    height: implicitHeight

    FontMetrics {
        id: headerMetrics
        font: grid.headerFont
    }
    FontMetrics {
        id: cellMetrics
        font: grid.cellFont
    }
    Row {
        id: columns
        spacing: Theme.spacing.xxxlarge

    // Delegates reach this view by id, which this qmllint cannot follow.
    // qmllint disable unqualified
        Column {
            spacing: grid.rowGap

            Text {
                height: grid.headerHeight
                text: "Time"
                textFormat: Text.PlainText
                font.family: grid.headerFont.family
                font.pixelSize: grid.headerFont.pixelSize
                font.weight: grid.headerFont.weight
                font.capitalization: Font.AllUppercase
                color: Theme.palette.inkSecondary
            }
            Item {
                width: 1
                height: 1
            }
            Repeater {
                model: grid.table

                Text {
                    required property string time

                    height: grid.rowHeight
                    text: time
                    textFormat: Text.PlainText
                    font: grid.cellFont
                    color: Theme.palette.inkSecondary
                }
            }
        }
        Repeater {
            model: grid.table.columns

            Column {
                id: column

                required property string modelData
                required property int index

                spacing: grid.rowGap

                Text {
                    objectName: "chartDataHeader"
                    anchors.right: parent.right
                    height: grid.headerHeight
                    text: column.modelData
                    textFormat: Text.PlainText
                    font.family: grid.headerFont.family
                    font.pixelSize: grid.headerFont.pixelSize
                    font.weight: grid.headerFont.weight
                    font.capitalization: Font.AllUppercase
                    color: Theme.palette.inkSecondary
                }
                Item {
                    width: 1
                    height: 1
                }
                Repeater {
                    model: grid.table

                    Text {
                        required property var values

                        anchors.right: parent.right
                        height: grid.rowHeight
                        text: values[column.index]
                        textFormat: Text.PlainText
                        font: grid.cellFont
                        color: Theme.palette.ink
                    }
                }
            }
        }
    }
    Rectangle {
        y: grid.headerHeight + grid.rowGap
        width: columns.width
        height: 1
        color: Theme.palette.hairline
    }
    Repeater {
        model: grid.table

        Item {
            required property int index
            required property string accessibleLabel

            y: grid.firstRowY + index * (grid.rowHeight + grid.rowGap)
            width: columns.width
            height: grid.rowHeight
            Accessible.role: Accessible.Row
            Accessible.name: accessibleLabel
        }
    }
}
