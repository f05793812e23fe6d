import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.ServePlanning

// "Smoke This Again": a serve day and quarter hour for a repeat of an earlier smoke, then the plan
// back from it, saved as a copy through the service or handed on as a draft to finish by hand.
// Delegates read the ids of the file, which this qmllint cannot follow into a component.
// qmllint disable unqualified
Item {
    id: sheet

    property FleetStore store
    property string sourceSmokeID

    signal created(string smokeID)
    // The repeat as a draft for the new-smoke sheet; the presenter closes this sheet.
    signal edit(var draft)
    signal closeRequested()

    objectName: "serveTimeForm"
    implicitWidth: 520
    implicitHeight: 720

    function start() {
        stack.pop(null);
        serve.begin();
    }
    Component.onCompleted: if (visible) start()
    onVisibleChanged: if (visible) start()
    Keys.onEscapePressed: if (!serve.saving) sheet.closeRequested()

    ServeTimeModel {
        id: serve
        objectName: "serveTimeModel"
        store: sheet.store
        sourceSmokeID: sheet.sourceSmokeID
        onCreated: function(smokeID) { sheet.created(smokeID); }
    }
    StackView {
        id: stack
        anchors.fill: parent
        initialItem: timeStep
    }
    Component {
        id: timeStep
        ColumnLayout {
            objectName: "serveTimeStep"
            spacing: Theme.spacing.medium
            Item {
                Layout.fillWidth: true
                implicitHeight: bar.implicitHeight
                EmberSheetToolbar {
                    id: bar
                    width: parent.width
                    title: "Smoke This Again"
                    cancelTitle: "Close"
                    hasConfirm: false
                    onCancelled: sheet.closeRequested()
                }
            }
            Label {
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                Layout.leftMargin: Theme.spacing.xxlarge
                Layout.rightMargin: Theme.spacing.xxlarge
                text: "When do you want to serve?"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.fonts.rounded(TextStyle.Title, Font.Bold)
                Accessible.role: Accessible.Heading
            }
            Text {
                objectName: "tookLine"
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                Layout.leftMargin: Theme.spacing.xxlarge
                Layout.rightMargin: Theme.spacing.xxlarge
                text: serve.tookLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.fonts.sized(12)
                color: Theme.palette.inkSecondary
            }
            Flow {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing.xxlarge
                Layout.rightMargin: Theme.spacing.xxlarge
                spacing: Theme.spacing.medium
                Repeater {
                    model: serve.chips
                    delegate: ChoiceChip {
                        required property var modelData
                        objectName: "dayChip"
                        title: modelData.title
                        detail: modelData.detail
                        selected: modelData.selected
                        showsCheck: true
                        Accessible.name: modelData.label
                        onClicked: serve.chooseDay(modelData.day)
                    }
                }
            }
            ListView {
                id: slotList
                objectName: "serveSlots"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: Theme.spacing.xxlarge
                Layout.rightMargin: Theme.spacing.xxlarge
                clip: true
                model: serve.serveSlots
                // The chosen quarter hour stays in the middle of the list.
                onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Center)
                Component.onCompleted: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Center)
                // Each read of serveSlots builds the list again: the model names the chosen row.
                currentIndex: serve.selectedSlot
                // One stop of Tab, where the arrow keys choose the quarter hour before or after, as
                // a click does; the keys change nothing of the list but through the choice.
                activeFocusOnTab: true
                keyNavigationEnabled: false
                function chooseNext(by) {
                    const slots = serve.serveSlots;
                    for (let index = currentIndex + by; index >= 0 && index < slots.length; index += by) {
                        if (!slots[index].tooEarly) {
                            serve.chooseTime(slots[index].at);
                            return;
                        }
                    }
                }
                Keys.onUpPressed: chooseNext(-1)
                Keys.onDownPressed: chooseNext(1)
                delegate: ItemDelegate {
                    id: slotRow
                    required property var modelData
                    width: ListView.view.width
                    enabled: !modelData.tooEarly
                    opacity: modelData.tooEarly ? 0.35 : 1
                    highlighted: modelData.selected
                    Accessible.name: modelData.label
                    onClicked: serve.chooseTime(modelData.at)
                    contentItem: RowLayout {
                        Text {
                            text: slotRow.modelData.clock
                            textFormat: Text.PlainText
                            font: Theme.fonts.numeral(22, Font.DemiBold, TextStyle.Title2)
                            color: slotRow.modelData.selected ? Theme.palette.onAccent : Theme.palette.ink
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                        Text {
                            text: slotRow.modelData.start
                            textFormat: Text.PlainText
                            font: Theme.fonts.sized(12)
                            color: slotRow.modelData.selected ? Theme.palette.onAccent : Theme.palette.inkSecondary
                        }
                    }
                    background: Rectangle {
                        radius: Theme.radius.banner
                        color: slotRow.modelData.selected ? Theme.palette.accent : "transparent"

                        FocusRing {
                            shown: slotList.activeFocus && slotRow.ListView.isCurrentItem
                            inside: true
                            ringRadius: Theme.radius.banner
                        }
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing.xxlarge
                Layout.rightMargin: Theme.spacing.xxlarge
                Layout.bottomMargin: Theme.spacing.medium
                spacing: Theme.spacing.xlarge
                ColumnLayout {
                    visible: serve.answerLine.length > 0
                    Layout.fillWidth: true
                    spacing: Theme.spacing.xxsmall
                    Accessible.role: Accessible.StaticText
                    Accessible.name: serve.answerLine + ". " + serve.answerDate
                    Text {
                        objectName: "serve-time-answer"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 0
                        wrapMode: Text.Wrap
                        text: serve.answerLine
                        textFormat: Text.PlainText
                        font: Theme.fonts.rounded(TextStyle.Title2, Font.DemiBold)
                        color: Theme.palette.ink
                    }
                    Text {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 0
                        wrapMode: Text.Wrap
                        text: serve.answerDate
                        textFormat: Text.PlainText
                        font: Theme.fonts.sized(12)
                        color: Theme.palette.inkSecondary
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.small
                    Button {
                        objectName: "serveContinue"
                        Layout.fillWidth: true
                        text: "Continue"
                        Look.variant: Look.EmberPrimary
                        Look.minimumHeight: Theme.controlHeight.medium
                        enabled: serve.canContinue
                        onClicked: stack.push(answerStep)
                    }
                    // Why Continue is off: a disabled button alone says nothing.
                    Text {
                        objectName: "continueNote"
                        visible: text.length > 0
                        Layout.fillWidth: true
                        Layout.preferredWidth: 0
                        wrapMode: Text.Wrap
                        text: serve.continueNote
                        textFormat: Text.PlainText
                        font: Theme.fonts.sized(12)
                        color: Theme.palette.inkSecondary
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }
        }
    }
    Component {
        id: answerStep
        ServeAnswerStep {
            enabled: !serve.saving
            answer: serve.answer
            saving: serve.saving
            problem: serve.problem
            onBack: stack.pop()
            onEditRequested: sheet.edit(serve.editDraft())
            onSaveRequested: serve.save()
        }
    }
}
