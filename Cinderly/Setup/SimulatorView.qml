import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Setup

// A simulated smoker's editor. Without a smoker id it adds one (in the set-up flow, which then
// goes on to the alerts); with one it loads the simulation and stops, restarts or changes it.
EmberForm {
    id: form

    // The application model; the gallery shows the editor without one.
    property AppModel app: AppModel
    // The set-up flow that takes the new smoker; none outside it.
    property SetupFlowModel flow
    // The simulated smoker edited; empty to add one.
    property string smokerID
    readonly property SimulatorModel editor: simulator
    readonly property string navigationTitle: simulator.editing ? "Simulator" : "Add Simulated Smoker"

    signal closeRequested()

    objectName: "simulatorView"
    enabled: !simulator.working

    SimulatorModel {
        id: simulator
        objectName: "simulatorModel"
        app: form.app
        flow: form.flow
        smokerID: form.smokerID
        onCloseRequested: form.closeRequested()
    }
    Component.onCompleted: simulator.appear()
    Component.onDestruction: simulator.disappear()

    EmberListRow {
        Layout.fillWidth: true
        ColumnLayout {
            spacing: Theme.spacing.medium
            StyledText {
                Layout.fillWidth: true
                text: "This smoker generates test temperatures. Add it to a smoke and start the smoke to record them."
                wrapMode: Text.Wrap
            }
            StyledText {
                Layout.fillWidth: true
                text: "Readings arrive every 5 seconds. Recording continues when you close the app."
                wrapMode: Text.Wrap
            }
        }
    }

    EmberListRow {
        visible: !simulator.editing
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.section
        RowLayout {
            spacing: Theme.spacing.medium
            StyledText {
                text: "Name"
            }
            TextField {
                objectName: "simulatorName"
                Layout.fillWidth: true
                text: simulator.name
                Accessible.name: "Name"
                onTextEdited: simulator.name = text
            }
        }
    }

    EmberListRow {
        objectName: "simulatorStatus"
        visible: simulator.editing
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.section
        ColumnLayout {
            spacing: Theme.spacing.medium
            Button {
                objectName: "loadSimulator"
                visible: !simulator.loaded
                text: "Load Simulator Settings"
                Accessible.name: text
                onClicked: simulator.load()
            }
            RowLayout {
                visible: simulator.loaded
                Layout.fillWidth: true
                StyledText {
                    Layout.fillWidth: true
                    text: "Input"
                }
                StyledText {
                    objectName: "simulatorInput"
                    text: simulator.inputText
                    color: Theme.palette.inkSecondary
                }
            }
            StyledText {
                objectName: "simulatorRecording"
                visible: simulator.loaded
                Layout.fillWidth: true
                text: simulator.recordingText
                textStyle: TextStyle.Footnote
                color: Theme.palette.inkSecondary
                wrapMode: Text.Wrap
            }
            Button {
                objectName: "toggleInput"
                visible: simulator.loaded
                text: simulator.toggleTitle
                Accessible.name: text
                onClicked: simulator.toggleInput()
            }
        }
    }
    StyledText {
        visible: simulator.editing
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.small
        Layout.leftMargin: Theme.spacing.large
        Layout.rightMargin: Theme.spacing.large
        text: "Stop Input pauses the readings. The smoke keeps recording, so you can test lost contact and recovery."
        textStyle: TextStyle.Footnote
        color: Theme.palette.inkSecondary
        wrapMode: Text.Wrap
    }

    SettingsHeader {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.section
        Layout.bottomMargin: Theme.spacing.small
        title: "Parameters"
    }
    ColumnLayout {
        objectName: "simulatorParameters"
        Layout.fillWidth: true
        spacing: 0
        enabled: !simulator.editing || simulator.loaded

        StepperRow {
            Layout.fillWidth: true
            editor: simulator
            field: "pit"
            title: "Pit temperature"
        }
        StepperRow {
            Layout.fillWidth: true
            editor: simulator
            field: "food"
            title: "Food temperature"
        }
        StepperRow {
            Layout.fillWidth: true
            editor: simulator
            field: "target"
            title: "Target temperature"
        }
        EmberListRow {
            Layout.fillWidth: true
            RowLayout {
                StyledText {
                    Layout.fillWidth: true
                    text: "Connected probes"
                }
                ComboBox {
                    objectName: "probeCount"
                    model: simulator.probeOptions()
                    textRole: "text"
                    valueRole: "value"
                    currentIndex: count > 0 ? indexOfValue(simulator.probeCount) : -1
                    Accessible.name: "Connected probes"
                    onActivated: simulator.probeCount = currentValue
                }
            }
        }
        EmberListRow {
            Layout.fillWidth: true
            RowLayout {
                StyledText {
                    Layout.fillWidth: true
                    text: "Simulation speed"
                }
                ComboBox {
                    objectName: "simulationSpeed"
                    model: simulator.speedOptions()
                    textRole: "text"
                    valueRole: "value"
                    currentIndex: count > 0 ? indexOfValue(simulator.speed) : -1
                    Accessible.name: "Simulation speed"
                    onActivated: simulator.speed = currentValue
                }
            }
        }
    }
    StyledText {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.small
        Layout.leftMargin: Theme.spacing.large
        Layout.rightMargin: Theme.spacing.large
        text: "Saving sets the pit and food temperatures to these values. Speed changes how quickly temperatures rise; smoke time stays at normal speed."
        textStyle: TextStyle.Footnote
        color: Theme.palette.inkSecondary
        wrapMode: Text.Wrap
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.section
        spacing: Theme.spacing.medium
        Button {
            objectName: "saveSimulator"
            Layout.fillWidth: true
            Look.variant: Look.EmberPrimary
            Look.minimumHeight: Theme.controlHeight.medium
            enabled: simulator.canSave
            text: simulator.editing ? "Save Parameters" : "Add Simulated Smoker"
            Accessible.name: text
            onClicked: simulator.save()
        }
        BusyIndicator {
            objectName: "simulatorWorking"
            visible: simulator.working
            running: visible
            Layout.alignment: Qt.AlignHCenter
        }
        StyledText {
            objectName: "simulatorSaved"
            visible: simulator.saved
            Layout.fillWidth: true
            text: "Parameters saved."
            color: Theme.palette.inkSecondary
            wrapMode: Text.Wrap
        }
        StyledText {
            objectName: "simulatorProblem"
            visible: simulator.problem !== ""
            Layout.fillWidth: true
            text: simulator.problem
            color: Theme.palette.stale
            wrapMode: Text.Wrap
        }
    }
}
