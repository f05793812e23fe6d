import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.ServePlanning
import Cinderly.SmokeEditors

// "Add Device": one more smoker for a smoke, among those not on it yet; a refused add keeps the
// sheet open with the choice and the store's toast says why.
// Pages read the ids of the file, which this qmllint cannot follow into a component.
// qmllint disable unqualified
Item {
    id: sheet

    property FleetStore store
    property string smokeID

    signal closeRequested()
    signal addSmokerRequested()

    objectName: "add-device-form"
    implicitWidth: 460
    implicitHeight: 420

    function start() {
        stack.pop(null);
        editor.load();
    }
    Component.onCompleted: if (visible) start()
    onVisibleChanged: if (visible) start()
    Keys.onEscapePressed: if (!editor.saving) sheet.closeRequested()

    AddDeviceEditor {
        id: editor
        objectName: "addDeviceEditor"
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
                title: "Add Device"
                confirmTitle: editor.hasChoice ? "Add" : ""
                confirmDisabled: editor.smokerID.length === 0
                working: editor.saving
                cancelEnabled: !editor.saving
                onCancelled: sheet.closeRequested()
                onConfirmed: editor.add()
            }
            SheetForm {
                enabled: !editor.saving
                Layout.fillWidth: true
                Layout.fillHeight: true
                SheetSection {
                    visible: editor.hasChoice
                    Layout.fillWidth: true
                    title: "Device"
                    footer: editor.note
                    DeviceChoiceField {
                        Layout.fillWidth: true
                        title: "Smoker"
                        symbol: "flame"
                        value: editor.value
                        onClicked: stack.push(choice)
                    }
                }
                SheetSection {
                    visible: !editor.hasChoice
                    Layout.fillWidth: true
                    Text {
                        objectName: "addDeviceEmpty"
                        Layout.fillWidth: true
                        text: editor.emptyText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.palette.inkSecondary
                    }
                    Button {
                        objectName: "addSmoker"
                        text: "Add a Smoker…"
                        icon.name: "plus"
                        flat: true
                        onClicked: {
                            sheet.closeRequested();
                            sheet.addSmokerRequested();
                        }
                    }
                }
            }
        }
    }
    Component {
        id: choice
        DeviceChoiceList {
            title: "Smoker"
            options: editor.options
            selection: editor.smokerID
            onChosen: function(value) {
                editor.smokerID = value;
                stack.pop();
            }
            onBack: stack.pop()
        }
    }
}
