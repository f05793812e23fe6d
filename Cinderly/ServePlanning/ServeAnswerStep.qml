import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.Charts
import Cinderly.DesignSystem
import Cinderly.ServePlanning

// The plan of a repeat back from its serve time: when to start and with which phase, the serve
// line, the plan bar, every phase with its start, what the repeat brings along, and Save. Rows
// whose texts do not fit side by side put them one under the other.
// Delegates read the ids of the file, which this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: step

    property var answer: ({})
    property bool saving: false
    property string problem

    // The padding inside the cards' rows; a phase row's least height and its start's least width.
    readonly property real rowPadding: Theme.spacing.xxlarge
    readonly property real phaseRowHeight: Theme.controlHeight.standard
    readonly property real startColumn: Theme.iconBox.capsule

    signal back()
    signal editRequested()
    signal saveRequested()

    objectName: "serveAnswerStep"
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.bottomMargin: Theme.spacing.medium
        Button {
            objectName: "answerBack"
            text: "Back"
            icon.name: "chevron.left"
            onClicked: step.back()
        }
        Label {
            Layout.fillWidth: true
            text: "Smoke This Again"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font: Theme.fonts.text(TextStyle.Headline)
            Accessible.role: Accessible.Heading
        }
        Button {
            objectName: "serveEdit"
            text: "Edit"
            onClicked: step.editRequested()
        }
    }
    SheetForm {
        id: form
        Layout.fillWidth: true
        Layout.fillHeight: true

        ColumnLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spacing.page
            spacing: 0

            ColumnLayout {
                visible: step.answer.cap !== undefined
                Layout.fillWidth: true
                spacing: Theme.spacing.xsmall
                EmberCap {
                    text: step.answer.cap || ""
                    font: Theme.fonts.fixed(10, Font.DemiBold)
                    labelGrowth: Theme.fonts.numeralGrowth
                }
                // The day goes under the time, which may then shrink to half its size, when the two
                // do not fit side by side.
                GridLayout {
                    id: startBlock
                    readonly property bool narrow: bigTime.implicitWidth + dayColumn.implicitWidth + columnSpacing > form.sectionWidth
                    Layout.fillWidth: true
                    columns: narrow ? 1 : 2
                    columnSpacing: Theme.spacing.page
                    rowSpacing: Theme.spacing.xsmall
                    Accessible.role: Accessible.StaticText
                    Accessible.name: (step.answer.bigTime || "") + ", " + (step.answer.weekday || "") + " " + (step.answer.monthDay || "")
                    Text {
                        id: bigTime
                        objectName: "answerBigTime"
                        Layout.fillWidth: startBlock.narrow
                        text: step.answer.bigTime || ""
                        textFormat: Text.PlainText
                        font: Theme.fonts.numeral(72, Font.DemiBold, TextStyle.LargeTitle)
                        fontSizeMode: startBlock.narrow ? Text.HorizontalFit : Text.FixedSize
                        minimumPixelSize: Math.round(font.pixelSize / 2)
                        color: Theme.palette.ink
                    }
                    ColumnLayout {
                        id: dayColumn
                        spacing: Theme.spacing.xxsmall
                        Text {
                            text: step.answer.weekday || ""
                            textFormat: Text.PlainText
                            font: Theme.fonts.sized(13, Font.DemiBold)
                            color: Theme.palette.ink
                        }
                        Text {
                            text: step.answer.monthDay || ""
                            textFormat: Text.PlainText
                            font: Theme.fonts.sized(12)
                            color: Theme.palette.inkSecondary
                        }
                    }
                }
                Text {
                    objectName: "serveLine"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spacing.regular - Theme.spacing.xsmall
                    text: step.answer.serveLine || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.fonts.sized(12)
                    color: Theme.palette.inkSecondary
                }
            }

            Item {
                objectName: "answerPlanCard"
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing.card
                implicitHeight: planBar.implicitHeight + 2 * Theme.spacing.xlarge
                EmberCardSurface {
                    anchors.fill: parent
                    radius: Theme.radius.banner
                }
                EmberPlanBar {
                    id: planBar
                    objectName: "answerPlanBar"
                    x: Theme.spacing.xlarge
                    y: Theme.spacing.xlarge
                    width: parent.width - 2 * Theme.spacing.xlarge
                    height: implicitHeight
                    timeZoneID: step.answer.zoneID || ""
                    laneHeight: Theme.controlHeight.medium
                    serveLabel: step.answer.serveLabel || ""
                    showsTimes: true
                }
                // QML cannot make a plan: without an answer the bar keeps none.
                Binding {
                    target: planBar
                    property: "plan"
                    value: step.answer.plan
                    when: step.answer.plan !== undefined
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing.xxlarge
                spacing: Theme.spacing.small
                Item {
                    Layout.fillWidth: true
                    implicitHeight: phaseRows.implicitHeight
                    EmberCardSurface {
                        anchors.fill: parent
                        radius: Theme.radius.banner
                    }
                    ColumnLayout {
                        id: phaseRows
                        width: parent.width
                        spacing: 0
                        LayoutRepeater {
                            model: step.answer.rows || []
                            delegate: ColumnLayout {
                                id: phaseRow
                                required property var modelData
                                required property int index
                                // From the form's width, known before this row is laid out.
                                readonly property real textRoom: form.sectionWidth - 2 * step.rowPadding
                                readonly property bool narrow: wideName.implicitWidth + wideDuration.implicitWidth
                                                               + Math.max(wideStart.implicitWidth, wideStart.Layout.minimumWidth)
                                                               + 2 * Theme.spacing.regular > textRoom
                                objectName: "answerRow"
                                Layout.fillWidth: true
                                spacing: 0
                                Accessible.role: Accessible.StaticText
                                Accessible.name: modelData.name + ", " + modelData.duration + ", " + modelData.start

                                Rectangle {
                                    visible: phaseRow.index > 0
                                    Layout.fillWidth: true
                                    Layout.leftMargin: step.rowPadding
                                    Layout.preferredHeight: 1
                                    color: Theme.palette.hairline
                                }
                                Item {
                                    Layout.fillWidth: true
                                    implicitHeight: Math.max(step.phaseRowHeight,
                                                             (phaseRow.narrow ? narrowPhase.implicitHeight : widePhase.implicitHeight)
                                                             + 2 * Theme.spacing.small)
                                    RowLayout {
                                        id: widePhase
                                        visible: !phaseRow.narrow
                                        x: step.rowPadding
                                        width: phaseRow.textRoom
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: Theme.spacing.regular
                                        Text {
                                            id: wideName
                                            Layout.fillWidth: true
                                            text: phaseRow.modelData.name
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            font: Theme.fonts.sized(13)
                                            color: Theme.palette.ink
                                        }
                                        Text {
                                            id: wideDuration
                                            text: phaseRow.modelData.duration
                                            textFormat: Text.PlainText
                                            font: Theme.fonts.sized(12, Font.Normal, true)
                                            color: Theme.palette.inkSecondary
                                        }
                                        Text {
                                            id: wideStart
                                            objectName: "answerRowStart"
                                            Layout.minimumWidth: step.startColumn
                                            text: phaseRow.modelData.start
                                            textFormat: Text.PlainText
                                            horizontalAlignment: Text.AlignRight
                                            font: Theme.fonts.numeral(17, Font.DemiBold, TextStyle.Body)
                                            color: Theme.palette.ink
                                        }
                                    }
                                    ColumnLayout {
                                        id: narrowPhase
                                        visible: phaseRow.narrow
                                        x: step.rowPadding
                                        width: phaseRow.textRoom
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: Theme.spacing.xxsmall
                                        Text {
                                            Layout.fillWidth: true
                                            text: phaseRow.modelData.name
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            font: Theme.fonts.sized(13)
                                            color: Theme.palette.ink
                                        }
                                        Text {
                                            objectName: "answerRowDurationAndStart"
                                            Layout.fillWidth: true
                                            text: phaseRow.modelData.durationAndStart
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            font: Theme.fonts.sized(12, Font.Normal, true)
                                            color: Theme.palette.inkSecondary
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: step.rowPadding
                    text: step.answer.note || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.fonts.sized(11)
                    color: Theme.palette.inkSecondary
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing.xxxlarge
                implicitHeight: carryOver.implicitHeight
                EmberCardSurface {
                    anchors.fill: parent
                    radius: Theme.radius.banner
                }
                ColumnLayout {
                    id: carryOver
                    width: parent.width
                    spacing: 0
                    ServeInfoRow {
                        objectName: "smokerRow"
                        visible: step.answer.smoker !== undefined
                        Layout.fillWidth: true
                        rowWidth: form.sectionWidth
                        symbol: "flame"
                        title: step.answer.smoker ? step.answer.smoker.name : ""
                        value: step.answer.smoker ? step.answer.smoker.value : ""
                    }
                    Rectangle {
                        visible: step.answer.smoker !== undefined
                        Layout.fillWidth: true
                        // Lined up with the text after the symbols.
                        Layout.leftMargin: remindersRow.textInset
                        Layout.preferredHeight: 1
                        color: Theme.palette.hairline
                    }
                    ServeInfoRow {
                        id: remindersRow
                        objectName: "reminders"
                        Layout.fillWidth: true
                        rowWidth: form.sectionWidth
                        symbol: "bell"
                        title: "Reminders"
                        value: step.answer.reminders || ""
                    }
                }
            }

            ProblemLine {
                objectName: "serveProblem"
                visible: step.problem.length > 0
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing.large
                text: step.problem
            }
        }
    }
    Button {
        objectName: "serveSave"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacing.xxlarge
        Layout.rightMargin: Theme.spacing.xxlarge
        Layout.topMargin: Theme.spacing.regular
        Layout.bottomMargin: Theme.spacing.medium
        text: "Save"
        Look.variant: Look.EmberPrimary
        Look.minimumHeight: Theme.controlHeight.medium
        enabled: !step.saving
        Accessible.description: step.saving ? "Working" : ""
        onClicked: step.saveRequested()
        BusyIndicator {
            visible: step.saving
            running: visible
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacing.medium
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height - Theme.spacing.small
            width: height
        }
    }
}
