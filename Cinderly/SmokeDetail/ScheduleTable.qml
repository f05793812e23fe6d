import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// The smoke's phases with their start, planned and actual times: a grid with the start column when
// it fits, else without it, else one block of lines per phase.
// Rows read the table's inputs, which this qmllint cannot follow into a component.
// qmllint disable unqualified
Item {
    id: table

    // SmokeDetailModel's scheduleTable.
    property var values: ({})
    readonly property var rows: values.rows || []
    readonly property bool showsActual: values.showsActual === true
    readonly property real gap: Math.min(Theme.fonts.scaled(10, TextStyle.Subheadline), 30)
    // The widest text of each column, measured in the row font.
    readonly property real nameWidth: widest("name", "Phase")
    readonly property real startWidth: widest("start", values.startHeader || "")
    readonly property real plannedWidth: widest("planned", "Planned")
    readonly property real actualWidth: showsActual ? widest("actual", "Actual") : 0
    readonly property real gridWidth: nameWidth + plannedWidth + (showsActual ? actualWidth + gap : 0) + gap
    // A column never narrows below its widest text; a form that would need that is not chosen.
    readonly property string form: gridWidth + startWidth + gap <= width ? "wide"
                                   : gridWidth <= width ? "narrow" : "list"

    objectName: "scheduleTable"
    implicitHeight: form === "list" ? list.implicitHeight : grid.implicitHeight

    function widest(key, header) {
        // Headers are tracked and upper case; names may stand in a chip.
        let widest = headerMetrics.advanceWidth(header.toUpperCase()) + header.length * 2;
        for (let index = 0; index < rows.length; ++index)
            widest = Math.max(widest, metrics.advanceWidth(rows[index][key]) + (key === "name" ? 14 : 0));
        return Math.ceil(widest * 1.15) + 4;
    }
    FontMetrics {
        id: metrics
        font: Theme.fonts.fixed(12)
    }
    FontMetrics {
        id: headerMetrics
        font: Theme.fonts.fixed(10, Font.DemiBold)
    }

    component Cell: Label {
        property bool trailing: true
        // A column narrower than its text elides it rather than running into the next.
        Layout.minimumWidth: 0
        textFormat: Text.PlainText
        elide: Text.ElideRight
        horizontalAlignment: trailing ? Text.AlignRight : Text.AlignLeft
        font: Theme.fonts.fixed(12)
        color: Theme.palette.ink
    }
    component HeaderCell: Cell {
        font: Theme.fonts.tracked(Theme.fonts.fixed(10, Font.DemiBold), 0.6)
        color: Theme.palette.inkSecondary
    }
    component PhaseName: Item {
        id: phaseName
        property var row
        implicitWidth: row.state === "active" ? chip.implicitWidth : plain.implicitWidth
        implicitHeight: Math.max(chip.implicitHeight, plain.implicitHeight)
        Rectangle {
            id: chip
            visible: phaseName.row.state === "active"
            implicitWidth: chipText.implicitWidth + 12
            implicitHeight: chipText.implicitHeight + 4
            radius: 5
            color: Theme.palette.accent
            Accessible.name: phaseName.row.name + ", now"
            Label {
                id: chipText
                anchors.centerIn: parent
                text: phaseName.row.name
                textFormat: Text.PlainText
                font: Theme.fonts.fixed(11, Font.DemiBold)
                color: Theme.palette.onAccent
            }
        }
        Label {
            id: plain
            visible: phaseName.row.state !== "active"
            text: phaseName.row.name
            textFormat: Text.PlainText
            font: Theme.fonts.fixed(12)
            color: phaseName.row.state === "skipped" ? Theme.palette.inkSecondary : Theme.palette.ink
        }
    }

    // Columns are placed by their widths rather than by a row layout: a column that shows or hides
    // as the width changes would otherwise stand where it was while the layout settles.
    readonly property bool showsStart: form === "wide"
    readonly property real startX: nameColumn + gap
    readonly property real plannedX: showsStart ? startX + startWidth + gap : startX
    readonly property real actualX: plannedX + plannedWidth + gap
    readonly property real nameColumn: Math.max(0, width - plannedWidth - gap - (showsStart ? startWidth + gap : 0)
                                                - (showsActual ? actualWidth + gap : 0))

    component Columns: Item {
        implicitHeight: childrenRect.height
    }

    ColumnLayout {
        id: grid
        visible: table.form !== "list"
        width: table.width
        spacing: 0
        Columns {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spacing.small
            HeaderCell { width: table.nameColumn; trailing: false; text: "PHASE" }
            HeaderCell { visible: table.showsStart; x: table.startX; width: table.startWidth; text: (table.values.startHeader || "").toUpperCase() }
            HeaderCell { x: table.plannedX; width: table.plannedWidth; text: "PLANNED" }
            HeaderCell { visible: table.showsActual; x: table.actualX; width: table.actualWidth; text: "ACTUAL" }
        }
        LayoutRepeater {
            model: table.rows
            delegate: ColumnLayout {
                required property var modelData
                objectName: "scheduleRow-" + modelData.id
                Layout.fillWidth: true
                spacing: 0
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.palette.hairline }
                Columns {
                    Layout.fillWidth: true
                    Layout.topMargin: 7
                    Layout.bottomMargin: 7
                    Accessible.role: Accessible.Row
                    Accessible.name: [modelData.name, modelData.start, modelData.planned, table.showsActual ? modelData.actual : ""].join(", ")
                    PhaseName { width: table.nameColumn; clip: true; row: modelData }
                    Cell { visible: table.showsStart; x: table.startX; width: table.startWidth; text: modelData.start }
                    Cell { x: table.plannedX; width: table.plannedWidth; text: modelData.planned }
                    Cell {
                        objectName: "actual"
                        visible: table.showsActual
                        x: table.actualX
                        width: table.actualWidth
                        text: modelData.actual
                        font: Theme.fonts.fixed(12, modelData.actualStrong ? Font.DemiBold : Font.Normal)
                        color: modelData.actualMuted ? Theme.palette.inkSecondary : Theme.palette.ink
                    }
                }
            }
        }
    }
    ColumnLayout {
        id: list
        visible: table.form === "list"
        width: table.width
        spacing: 0
        LayoutRepeater {
            model: table.rows
            delegate: ColumnLayout {
                required property var modelData
                required property int index
                Layout.fillWidth: true
                spacing: Theme.spacing.xsmall
                Rectangle { visible: index > 0; Layout.fillWidth: true; implicitHeight: 1; color: Theme.palette.hairline }
                PhaseName { Layout.topMargin: Theme.spacing.regular; row: modelData }
                Cell { Layout.fillWidth: true; trailing: false; text: table.values.startHeader + " " + modelData.start }
                Cell { Layout.fillWidth: true; trailing: false; text: "Planned " + modelData.planned }
                Cell {
                    visible: table.showsActual && !modelData.upcoming
                    Layout.fillWidth: true
                    trailing: false
                    text: "Actual " + modelData.actual
                }
                Item {
                    implicitHeight: Theme.spacing.xsmall
                }
            }
        }
    }
}
