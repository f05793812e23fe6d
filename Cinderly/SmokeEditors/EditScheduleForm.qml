import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.ServePlanning
import Cinderly.SmokeEditors

// "Edit Schedule": a smoke's anchor and its time, zone, phases and reminders, with the plan they
// give; Save sends only what changed.
// Pages read the ids of the file, which this qmllint cannot follow into a component.
// qmllint disable unqualified
Item {
    id: sheet

    property FleetStore store
    property string smokeID

    signal closeRequested()

    objectName: "editScheduleForm"
    implicitWidth: 520
    implicitHeight: 640

    function start() {
        stack.pop(null);
        editor.load();
    }
    Component.onCompleted: if (visible) start()
    onVisibleChanged: if (visible) start()
    Keys.onEscapePressed: if (!editor.saving) sheet.closeRequested()

    EditScheduleEditor {
        id: editor
        objectName: "editScheduleEditor"
        store: sheet.store
        smokeID: sheet.smokeID
        onFinished: sheet.closeRequested()
    }
    StackView {
        id: stack
        anchors.fill: parent
        initialItem: form
    }
    Component {
        id: form
        ColumnLayout {
            spacing: Theme.spacing.medium
            EmberSheetToolbar {
                Layout.fillWidth: true
                title: "Edit Schedule"
                confirmTitle: "Save"
                working: editor.saving
                cancelEnabled: !editor.saving
                onCancelled: sheet.closeRequested()
                onConfirmed: editor.save()
            }
            SheetForm {
                enabled: !editor.saving
                Layout.fillWidth: true
                Layout.fillHeight: true
                SheetSection {
                    Layout.fillWidth: true
                    PlanAnswerCard {
                        Layout.fillWidth: true
                        answer: editor.planAnswer
                    }
                }
                AnchorSection {
                    Layout.fillWidth: true
                    anchor: editor.anchor
                    anchorAt: editor.anchorAt
                    zoneID: editor.timeZoneID
                    onAnchorPicked: function(anchor) { editor.anchor = anchor; }
                    onAnchorAtPicked: function(instant) { editor.anchorAt = instant; }
                    onZoneRequested: stack.push(zonePicker)
                }
                PhaseListSection {
                    Layout.fillWidth: true
                    phases: editor.phaseList
                }
                SheetSection {
                    Layout.fillWidth: true
                    title: "Reminders"
                    ComboBox {
                        objectName: "reminders"
                        Layout.fillWidth: true
                        model: [{ value: "all", text: "Every phase" }, { value: "first", text: "First phase only" },
                                { value: "off", text: "Off" }]
                        textRole: "text"
                        valueRole: "value"
                        currentIndex: indexOfValue(editor.reminders)
                        Accessible.name: "Reminders"
                        onActivated: editor.reminders = currentValue
                    }
                }
            }
        }
    }
    Component {
        id: zonePicker
        TimeZonePicker {
            selection: editor.timeZoneID
            onChosen: function(zoneID) {
                editor.timeZoneID = zoneID;
                stack.pop();
            }
            onBack: stack.pop()
        }
    }
}
