import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Library

// Two to four recorded smokes side by side: who is compared with the colour of each, past smokes to
// add, the alignment in time, the chart of their temperatures and a table of their facts.
// closeRequested() asks the host to go back.
// Its delegates read its ids, which this qmllint cannot follow into them.
// qmllint disable unqualified
Item {
    id: page

    property var cookIDs: []
    // The program's model unless a host gives others (the gallery's fixtures).
    property var app: AppModel
    property var store: AppModel.store
    property string unit: AppModel.settings.unit

    signal closeRequested()

    objectName: "compareView"

    readonly property var seriesColors: [Theme.palette.seriesRed, Theme.palette.seriesBlue,
                                         Theme.palette.seriesYellow, Theme.palette.seriesGreen]
    // A cook's column of the table: 150 points at the standard text size, wider as the text grows,
    // so that a value keeps to its four lines.
    readonly property real cellWidth: Theme.fonts.scaled(150, TextStyle.Caption)

    // The table's cells row by row: each metric's label, then its value per cook.
    readonly property var tableCells: {
        const cells = [];
        for (const row of compare.table) {
            cells.push({ text: row.label, label: true });
            for (const value of row.values)
                cells.push({ text: value, label: false });
        }
        return cells;
    }

    CompareModel {
        id: compare
        objectName: "compareModel"
        app: page.app
        store: page.store
        unit: page.unit
        ids: page.cookIDs
    }

    EmberBackground {
        anchors.fill: parent
        glow: true
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            x: (scroll.availableWidth - width) / 2
            width: Math.min(1000, scroll.availableWidth - 40)
            spacing: 16

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 20
                Button {
                    objectName: "compareBack"
                    text: "Back"
                    icon.name: "chevron.left"
                    onClicked: page.closeRequested()
                }
                StyledText {
                    Layout.fillWidth: true
                    text: "Compare"
                    textStyle: TextStyle.Title2
                    weight: Font.Bold
                    rounded: true
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                LayoutRepeater {
                    model: compare.header
                    delegate: RowLayout {
                        required property var modelData
                        objectName: "compareHeaderRow"
                        Layout.fillWidth: true
                        spacing: 8
                        Rectangle {
                            implicitWidth: 18
                            implicitHeight: 4
                            radius: 2
                            color: page.seriesColors[modelData.colorIndex]
                        }
                        StyledText {
                            text: modelData.title
                            textStyle: TextStyle.Footnote
                            weight: Font.DemiBold
                            elide: Text.ElideRight
                            Layout.maximumWidth: 360
                        }
                        StyledText {
                            text: modelData.date
                            textStyle: TextStyle.Footnote
                            color: Theme.palette.inkSecondary
                        }
                        StyledText {
                            visible: modelData.fromStart
                            text: "· from the start"
                            textStyle: TextStyle.Caption2
                            color: Theme.palette.inkSecondary
                        }
                        Item { Layout.fillWidth: true }
                        Button {
                            flat: true
                            icon.name: "xmark"
                            display: AbstractButton.IconOnly
                            implicitWidth: 44
                            implicitHeight: 44
                            Accessible.name: "Remove " + modelData.title
                            onClicked: compare.remove(modelData.cookID)
                        }
                    }
                }
                StyledText {
                    objectName: "compareFull"
                    visible: compare.full
                    Layout.topMargin: 6
                    text: "Compare up to 4 smokes."
                    textStyle: TextStyle.Caption2
                    color: Theme.palette.inkSecondary
                }
                Button {
                    objectName: "compareAdd"
                    visible: !compare.full
                    Layout.topMargin: 6
                    enabled: compare.candidates.length > 0
                    text: "Add a Smoke"
                    icon.name: "plus"
                    font.pixelSize: Theme.fonts.sized(11).pixelSize
                    Look.variant: Look.EmberFill
                    Look.minimumHeight: Theme.controlHeight.xsmall
                    onClicked: addMenu.open()
                    Menu {
                        id: addMenu
                        Repeater {
                            model: compare.candidates
                            delegate: MenuItem {
                                required property var modelData
                                text: modelData.title
                                onTriggered: compare.add(modelData.cookID)
                            }
                        }
                    }
                }
                StyledText {
                    visible: !compare.full && compare.candidates.length === 0
                    Layout.topMargin: 4
                    text: "No other past smokes have a recording."
                    textStyle: TextStyle.Caption2
                    color: Theme.palette.inkSecondary
                }
            }

            EmberCard {
                visible: compare.state !== "comparing"
                Layout.fillWidth: true
                padding: 16
                radius: 14
                ColumnLayout {
                    BusyIndicator {
                        visible: compare.state === "waiting"
                        running: visible
                        Layout.alignment: Qt.AlignHCenter
                    }
                    StyledText {
                        objectName: "compareState"
                        Layout.fillWidth: true
                        text: compare.state === "waiting" ? "Loading the smokes…" : "Choose at least two smokes to compare."
                        textStyle: TextStyle.Footnote
                        horizontalAlignment: compare.state === "waiting" ? Text.AlignHCenter : Text.AlignLeft
                        wrapMode: Text.Wrap
                    }
                }
            }

            ColumnLayout {
                visible: compare.state === "comparing"
                Layout.fillWidth: true
                spacing: 16

                WorkspaceSegments {
                    objectName: "compareAlignment"
                    // Its segments share the width it is given and ask for none.
                    Layout.fillWidth: true
                    Layout.maximumWidth: 380
                    title: "Align at"
                    options: [{ value: "onSmoker", title: "On the Smoker" }, { value: "start", title: "Start" }]
                    selection: compare.alignment
                    onActivated: value => compare.alignment = value
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    Button {
                        objectName: "compareShowGrill"
                        text: "Show Grill"
                        icon.name: "flame"
                        checkable: true
                        checked: compare.showGrill
                        onToggled: compare.showGrill = checked
                    }
                    Button {
                        objectName: "compareShowAutomatic"
                        text: "Show Automatic Events"
                        icon.name: "bolt"
                        checkable: true
                        checked: compare.showAutomatic
                        onToggled: compare.showAutomatic = checked
                    }
                }
                EmberCard {
                    Layout.fillWidth: true
                    padding: 16
                    radius: 14
                    CompareChartItem {
                        objectName: "compareChart"
                        implicitHeight: 300
                        model: compare
                        dark: Theme.dark
                        Accessible.role: Accessible.Chart
                        Accessible.name: compare.chartLabel
                    }
                }
                ScrollView {
                    Layout.fillWidth: true
                    contentWidth: table.implicitWidth + 32
                    EmberCard {
                        padding: 16
                        radius: 14
                        GridLayout {
                            id: table
                            objectName: "compareTable"
                            columns: compare.header.length + 1
                            columnSpacing: 18
                            rowSpacing: 8
                            Item { implicitWidth: 1 }
                            LayoutRepeater {
                                model: compare.header
                                delegate: StyledText {
                                    required property var modelData
                                    Layout.preferredWidth: page.cellWidth
                                    text: modelData.title
                                    textStyle: TextStyle.Caption2
                                    weight: Font.DemiBold
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    color: page.seriesColors[modelData.colorIndex]
                                }
                            }
                            LayoutRepeater {
                                model: page.tableCells
                                delegate: Text {
                                    required property var modelData
                                    Layout.preferredWidth: modelData.label ? -1 : page.cellWidth
                                    text: modelData.text
                                    textFormat: Text.PlainText
                                    font: modelData.label ? Theme.fonts.grown(Theme.fonts.emberCaptionStrong) : Theme.fonts.sized(11)
                                    color: modelData.label ? Theme.palette.inkSecondary : Theme.palette.ink
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 4
                                }
                            }
                        }
                    }
                }
            }
            Item { Layout.preferredHeight: 20 }
        }
    }

}
