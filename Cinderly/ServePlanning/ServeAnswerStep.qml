import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.ServePlanning

// The plan of a repeat back from its serve time: when to start and with which phase, the serve
// line, its lanes, every phase with its start, what the repeat brings along, and Save.
// Delegates read the ids of the file, which this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: step

    property var answer: ({})
    property bool saving: false
    property string problem

    signal back()
    signal editRequested()
    signal saveRequested()

    objectName: "serveAnswerStep"
    spacing: Theme.spacing.medium

    RowLayout {
        Layout.fillWidth: true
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
        Layout.fillWidth: true
        Layout.fillHeight: true
        ColumnLayout {
            visible: step.answer.cap !== undefined
            Layout.fillWidth: true
            spacing: Theme.spacing.xsmall
            EmberCap {
                text: step.answer.cap || ""
                font: Theme.fonts.fixed(10, Font.DemiBold)
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spacing.xxlarge
                Accessible.role: Accessible.StaticText
                Accessible.name: (step.answer.bigTime || "") + ", " + (step.answer.weekday || "") + " " + (step.answer.monthDay || "")
                Text {
                    objectName: "answerBigTime"
                    text: step.answer.bigTime || ""
                    textFormat: Text.PlainText
                    font: Theme.fonts.numeral(72, Font.DemiBold, TextStyle.LargeTitle)
                    color: Theme.palette.ink
                }
                ColumnLayout {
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
                text: step.answer.serveLine || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.fonts.sized(12)
                color: Theme.palette.inkSecondary
            }
        }
        SheetSection {
            Layout.fillWidth: true
            PlanLanes {
                Layout.fillWidth: true
                lanes: step.answer.lanes || []
                startLabel: step.answer.laneStart || ""
                serveLabel: step.answer.serveLabel || ""
            }
        }
        SheetSection {
            Layout.fillWidth: true
            footer: step.answer.note || ""
            LayoutRepeater {
                model: step.answer.rows || []
                delegate: RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: Theme.spacing.regular
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.name + ", " + modelData.duration + ", " + modelData.start
                    Text {
                        Layout.fillWidth: true
                        text: parent.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.fonts.sized(13)
                        color: Theme.palette.ink
                    }
                    Text {
                        text: parent.modelData.duration
                        textFormat: Text.PlainText
                        font: Theme.fonts.sized(12)
                        color: Theme.palette.inkSecondary
                    }
                    Text {
                        objectName: "answerRowStart"
                        text: parent.modelData.start
                        textFormat: Text.PlainText
                        font: Theme.fonts.numeral(17, Font.DemiBold, TextStyle.Body)
                        color: Theme.palette.ink
                    }
                }
            }
        }
        SheetSection {
            Layout.fillWidth: true
            RowLayout {
                objectName: "smokerRow"
                visible: step.answer.smoker !== undefined
                Layout.fillWidth: true
                spacing: Theme.spacing.large
                Symbol { name: "flame"; size: Theme.fonts.sized(13).pixelSize }
                Text {
                    Layout.fillWidth: true
                    text: step.answer.smoker ? step.answer.smoker.name : ""
                    textFormat: Text.PlainText
                    font: Theme.fonts.sized(13)
                    color: Theme.palette.ink
                }
                Text {
                    text: step.answer.smoker ? step.answer.smoker.value : ""
                    textFormat: Text.PlainText
                    font: Theme.fonts.sized(12)
                    color: Theme.palette.inkSecondary
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.large
                Symbol { name: "bell"; size: Theme.fonts.sized(13).pixelSize }
                Text {
                    Layout.fillWidth: true
                    text: "Reminders"
                    textFormat: Text.PlainText
                    font: Theme.fonts.sized(13)
                    color: Theme.palette.ink
                }
                Text {
                    objectName: "remindersValue"
                    text: step.answer.reminders || ""
                    textFormat: Text.PlainText
                    font: Theme.fonts.sized(12)
                    color: Theme.palette.inkSecondary
                }
            }
        }
        ProblemLine {
            objectName: "serveProblem"
            visible: step.problem.length > 0
            Layout.fillWidth: true
            text: step.problem
        }
    }
    Button {
        objectName: "serveSave"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacing.xxlarge
        Layout.rightMargin: Theme.spacing.xxlarge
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
