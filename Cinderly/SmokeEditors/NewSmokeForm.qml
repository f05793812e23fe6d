import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.ServePlanning
import Cinderly.SmokeEditors

// The new smoke's form over a fleet store: a smoke to start now, to plan ahead or to enter after
// it happened, with its foods, schedule or finish, phases, devices, reminders and title. Nothing
// is sent before Start or Save; a refused save keeps everything typed and says why.
// Delegates read the ids of the file, which this qmllint cannot follow into a component.
// qmllint disable unqualified
Item {
    id: sheet

    property FleetStore store
    property bool celsius: false
    // A draft to start from (the serve-time sheet's Edit, a smoke's copy); none starts afresh.
    property var draft
    // A smoker chosen for the next new smoke, which then starts now.
    property string preselectedSmokerID

    signal created(string smokeID)
    signal closeRequested()
    signal addSmokerRequested()
    // The preselected smoker was taken.
    signal preselectionUsed()

    // The height the whole form needs, phases and all; the sheet that shows it keeps it inside its
    // window, where the form scrolls.
    property real formHeight: 680

    objectName: "newSmokeForm"
    implicitWidth: 560
    implicitHeight: formHeight

    function cancel() {
        if (!editor.saving)
            sheet.closeRequested();
    }
    function showAddSmoker() {
        sheet.closeRequested();
        sheet.addSmokerRequested();
    }

    NewSmokeEditor {
        id: editor
        objectName: "newSmokeEditor"
        store: sheet.store
        celsius: sheet.celsius
        onCreated: function(smokeID) { sheet.created(smokeID); }
    }
    // A sheet's content is made with its window and shown many times: each showing starts afresh.
    function start() {
        stack.pop(null);
        if (editor.begin(sheet.draft === undefined ? null : sheet.draft, sheet.preselectedSmokerID))
            sheet.preselectionUsed();
    }
    Component.onCompleted: if (visible) start()
    onVisibleChanged: if (visible) start()
    Keys.onEscapePressed: sheet.cancel()

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: form
    }

    Component {
        id: form
        ColumnLayout {
            id: formPage
            objectName: "new-smoke-form"
            spacing: Theme.spacing.medium
            enabled: !editor.saving

            Binding {
                target: sheet
                property: "formHeight"
                value: formToolbar.implicitHeight + formPage.spacing + sections.contentHeight
                       + sections.topPadding + sections.bottomPadding
            }

            EmberSheetToolbar {
                id: formToolbar
                Layout.fillWidth: true
                title: "New Smoke"
                confirmTitle: editor.confirmTitle
                confirmDisabled: editor.confirmDisabled
                working: editor.saving
                onCancelled: sheet.cancel()
                onConfirmed: editor.save()
            }
            SheetForm {
                id: sections
                Layout.fillWidth: true
                Layout.fillHeight: true

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.medium
                    WorkspaceSegments {
                        objectName: "whenPicker"
                        Layout.fillWidth: true
                        title: "When"
                        selection: editor.mode
                        options: [{ value: "now", title: "Now" }, { value: "planAhead", title: "Plan ahead" },
                                  { value: "alreadyHappened", title: "Already happened" }]
                        onActivated: function(value) { editor.mode = value; }
                    }
                    SheetSection {
                        visible: editor.mode !== "alreadyHappened"
                        Layout.fillWidth: true
                        PlanAnswerCard {
                            objectName: "planCard"
                            Layout.fillWidth: true
                            answer: editor.planAnswer
                        }
                    }
                }
                SmokeFoodSection {
                    Layout.fillWidth: true
                    foods: editor.foodList
                    showsHistory: true
                    onEditFood: function(food) { stack.push(foodEditor, { food: food }); }
                }
                SheetSection {
                    visible: editor.logbookFoodType.length > 0
                    Layout.fillWidth: true
                    FoodLogbookCard {
                        Layout.fillWidth: true
                        store: sheet.store
                        foodType: editor.logbookFoodType
                        unit: sheet.celsius ? "C" : "F"
                    }
                }
                AnchorSection {
                    visible: editor.mode === "planAhead"
                    Layout.fillWidth: true
                    anchor: editor.anchor
                    anchorAt: editor.anchorAt
                    zoneID: editor.timeZoneID
                    onAnchorPicked: function(anchor) { editor.anchor = anchor; }
                    onAnchorAtPicked: function(instant) { editor.anchorAt = instant; }
                    onZoneRequested: stack.push(zonePicker)
                }
                SheetSection {
                    visible: editor.mode === "alreadyHappened"
                    Layout.fillWidth: true
                    title: "Times"
                    footer: "Set when you finished. Then enter the phase durations or start times below."
                    ZonedDateTimeField {
                        objectName: "logged-finished"
                        Layout.fillWidth: true
                        label: "Finished"
                        instant: editor.finishedAt
                        zoneID: editor.timeZoneID
                        to: EditorTime.now() + 300000
                        onPicked: function(instant) { editor.finishedAt = instant; }
                    }
                }
                PhaseListSection {
                    Layout.fillWidth: true
                    phases: editor.phaseList
                }
                DeviceDraftSection {
                    visible: editor.mode !== "alreadyHappened"
                    Layout.fillWidth: true
                    devices: editor.deviceList
                    onShowChoice: function(row, selection) {
                        stack.push(deviceChoice, { row: row, selection: selection, options: editor.deviceList.options });
                    }
                    onAddSmoker: sheet.showAddSmoker()
                }
                SheetSection {
                    visible: editor.mode !== "alreadyHappened"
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
                SheetSection {
                    Layout.fillWidth: true
                    title: "Title"
                    TextField {
                        objectName: "new-smoke-title"
                        Layout.fillWidth: true
                        placeholderText: editor.titlePlaceholder
                        text: editor.title
                        Accessible.name: "Title"
                        onTextEdited: {
                            editor.title = text;
                            text = Qt.binding(function() { return editor.title; });
                        }
                        onAccepted: if (!editor.confirmDisabled) editor.save()
                    }
                }
                ProblemLine {
                    objectName: "newSmokeProblem"
                    visible: editor.problem.length > 0
                    Layout.fillWidth: true
                    text: editor.problem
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
    Component {
        id: deviceChoice
        DeviceChoiceList {
            property int row
            title: "Smoker"
            onChosen: function(value) {
                editor.deviceList.choose(row, value);
                stack.pop();
            }
            onBack: stack.pop()
        }
    }
    Component {
        id: foodEditor
        SmokeFoodEditor {
            onDone: function(food) {
                editor.foodList.upsert(food);
                stack.pop();
            }
            onCancelled: stack.pop()
        }
    }
}
