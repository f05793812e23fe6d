import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.ServePlanning
import Cinderly.SmokeEditors

// "Correct Times": which phases of a smoke started and when, and whether and when it finished,
// on the smoke's own clock; Save checks the times and sends the phases, then the finish.
// Delegates read the ids of the file, which this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: sheet

    property FleetStore store
    property string smokeID

    signal closeRequested()

    objectName: "logPastTimesForm"
    implicitWidth: 520
    implicitHeight: 600
    spacing: Theme.spacing.medium

    Component.onCompleted: if (visible) editor.load()
    onVisibleChanged: if (visible) editor.load()
    Keys.onEscapePressed: if (!editor.saving) sheet.closeRequested()

    CorrectTimesEditor {
        id: editor
        objectName: "correctTimesEditor"
        store: sheet.store
        smokeID: sheet.smokeID
        onFinished: sheet.closeRequested()
    }
    EmberSheetToolbar {
        Layout.fillWidth: true
        title: "Correct Times"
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
            title: "Phases"
            footer: "To return to the previous phase, turn off the later phase. Its recording keeps its temperatures and notes.\n\nStarts must follow the phases in order. A phase that never started is skipped."
            LayoutRepeater {
                model: editor.rows
                delegate: ColumnLayout {
                    id: row
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: Theme.spacing.small
                    Switch {
                        objectName: "phaseToggle"
                        Layout.fillWidth: true
                        text: row.modelData.name
                        icon.name: row.modelData.symbol
                        checked: row.modelData.started
                        onToggled: editor.setStarted(row.index, checked)
                    }
                    ZonedDateTimeField {
                        visible: row.modelData.started
                        Layout.fillWidth: true
                        label: "Started"
                        instant: row.modelData.startMs || 0
                        zoneID: editor.zoneID
                        to: editor.latest
                        onPicked: function(instant) { editor.setStart(row.index, instant); }
                    }
                }
            }
        }
        SheetSection {
            Layout.fillWidth: true
            title: "Finish"
            Switch {
                objectName: "finishedToggle"
                Layout.fillWidth: true
                text: "Finished"
                icon.name: "checkmark.circle"
                checked: editor.finished
                onToggled: editor.finished = checked
            }
            ZonedDateTimeField {
                objectName: "finishedAt"
                visible: editor.finished
                Layout.fillWidth: true
                label: "Finished at"
                instant: editor.finishedAt
                zoneID: editor.zoneID
                to: editor.latest
                onPicked: function(instant) { editor.finishedAt = instant; }
            }
        }
        ProblemLine {
            objectName: "timesProblem"
            visible: editor.problem.length > 0
            Layout.fillWidth: true
            text: editor.problem
        }
    }
}
