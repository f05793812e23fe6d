import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.Settings

// The settings of one smoker: its name, the smoke it records for, the grill password, the unit of
// the grill's own screen, its details and its removal. Every change goes through the live service
// or the store, and the page redraws from the store.
Item {
    id: page

    // The application model; none in the gallery.
    property AppModel app: null
    property FleetStore store
    property string smokerID
    // Opens with the password field shown and without the recording row.
    property bool startsEditingPassword: false
    property string unit: "F"

    property bool editingPassword: false
    readonly property string title: smoker.found ? smoker.name : ""
    readonly property string nameProblem: smoker.nameProblem(nameField.text)

    signal closeRequested()

    objectName: "smokerSettings"
    implicitWidth: form.implicitWidth
    implicitHeight: smoker.found ? form.implicitHeight : unavailable.implicitHeight

    // Once the field shows, it takes the keys.
    onEditingPasswordChanged: if (editingPassword) focusPassword.restart()
    Timer {
        id: focusPassword
        interval: 0
        onTriggered: if (page.editingPassword) passwordField.forceActiveFocus()
    }

    SmokerSettingsModel {
        id: smoker
        store: page.store
        smokerID: page.smokerID
        unit: page.unit
        onPasswordAccepted: {
            page.editingPassword = false;
            passwordField.text = "";
        }
        onRemoved: page.closeRequested()
    }

    Component.onCompleted: {
        nameField.text = smoker.name;
        if (startsEditingPassword)
            editingPassword = true;
    }

    ColumnLayout {
        id: unavailable
        objectName: "smokerUnavailable"
        anchors.centerIn: parent
        visible: !smoker.found
        spacing: Theme.spacing.large
        Symbol {
            Layout.alignment: Qt.AlignHCenter
            name: "flame"
            size: 28
            color: Theme.palette.inkSecondary
        }
        StyledText {
            text: "This smoker was removed or isn't available."
            color: Theme.palette.inkSecondary
        }
    }

    SettingsForm {
        id: form
        anchors.fill: parent
        visible: smoker.found

        SettingsSection {
            title: "Name"
            problem: page.nameProblem

            EmberListRow {
                Layout.fillWidth: true
                RowLayout {
                    spacing: Theme.spacing.large
                    TextField {
                        id: nameField
                        objectName: "nameField"
                        Layout.fillWidth: true
                        placeholderText: "Name"
                        Accessible.name: "Name"
                        onAccepted: smoker.saveName(text)
                    }
                    Button {
                        objectName: "saveName"
                        visible: nameField.text !== smoker.name
                        enabled: page.nameProblem === ""
                        text: "Save Name"
                        Accessible.name: text
                        onClicked: smoker.saveName(nameField.text)
                    }
                }
            }
        }

        SettingsSection {
            visible: !page.startsEditingPassword && smoker.recordingSmoke !== undefined

            EmberListRow {
                Layout.fillWidth: true
                padding: 0
                ItemDelegate {
                    objectName: "recordingFor"
                    Accessible.name: "Recording for " + (smoker.recordingSmoke ? smoker.recordingSmoke.title : "")
                    Accessible.description: "Opens the smoke."
                    onClicked: {
                        if (!page.app || !smoker.recordingSmoke)
                            return;
                        page.app.openSmoke(smoker.recordingSmoke.id);
                        WindowRegistry.open("main");
                    }
                    contentItem: RowLayout {
                        spacing: 6
                        StyledText {
                            Layout.fillWidth: true
                            text: "Recording for"
                        }
                        StyledText {
                            objectName: "recordingTitle"
                            Layout.maximumWidth: page.width / 2
                            text: smoker.recordingSmoke ? smoker.recordingSmoke.title : ""
                            color: Theme.palette.inkSecondary
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Symbol {
                            size: Theme.fonts.sized(13).pixelSize
                            name: "chevron.right"
                            color: Theme.palette.inkTertiary
                        }
                    }
                }
            }
        }

        SettingsSection {
            visible: smoker.isSimulated && smoker.isOwner

            EmberListRow {
                Layout.fillWidth: true
                padding: 0
                ItemDelegate {
                    objectName: "simulatorControls"
                    Accessible.name: "Simulator Controls"
                    onClicked: simulator.open()
                    contentItem: RowLayout {
                        StyledText {
                            Layout.fillWidth: true
                            text: "Simulator Controls"
                        }
                        Symbol {
                            size: Theme.fonts.sized(13).pixelSize
                            name: "chevron.right"
                            color: Theme.palette.inkTertiary
                        }
                    }
                }
            }
        }

        SettingsSection {
            objectName: "passwordSection"
            visible: !smoker.isSimulated
            footer: "Recording temperatures never needs it. Changing the setpoint and other commands do."

            SettingsValueRow {
                objectName: "passwordState"
                label: "Grill password"
                value: smoker.passwordState
            }
            EmberListRow {
                Layout.fillWidth: true
                visible: page.editingPassword
                RowLayout {
                    spacing: Theme.spacing.large
                    TextField {
                        id: passwordField
                        objectName: "passwordField"
                        Layout.fillWidth: true
                        echoMode: TextInput.Password
                        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText
                        placeholderText: "Grill password"
                        Accessible.name: "Grill password"
                    }
                    Button {
                        objectName: "verifyAndSave"
                        enabled: passwordField.text.length > 0
                        text: "Verify and Save"
                        Accessible.name: text
                        onClicked: smoker.verifyPassword(passwordField.text)
                    }
                }
            }
            EmberListRow {
                Layout.fillWidth: true
                visible: !page.editingPassword
                Button {
                    objectName: "updatePassword"
                    flat: true
                    text: "Update Password\u2026"
                    Accessible.name: "Update Password"
                    onClicked: page.editingPassword = true
                }
            }
        }

        SettingsSection {
            objectName: "grillDisplay"
            title: "Grill display"
            visible: smoker.canChangeUnit

            EmberListRow {
                Layout.fillWidth: true
                RowLayout {
                    spacing: Theme.spacing.regular
                    Button {
                        objectName: "showFahrenheit"
                        text: "Show \u00B0F on the grill"
                        Accessible.name: text
                        onClicked: unitConfirmation.ask("F")
                    }
                    Button {
                        objectName: "showCelsius"
                        text: "Show \u00B0C on the grill"
                        Accessible.name: text
                        onClicked: unitConfirmation.ask("C")
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
        }

        SettingsSection {
            title: "Details"

            LayoutRepeater {
                model: smoker.details
                delegate: SettingsValueRow {
                    required property var modelData
                    label: modelData.label
                    value: modelData.value
                    monospaced: modelData.monospaced
                }
            }
        }

        SettingsSection {
            visible: smoker.message !== ""
            EmberListRow {
                Layout.fillWidth: true
                StyledText {
                    objectName: "smokerMessage"
                    text: smoker.message
                    textStyle: TextStyle.Footnote
                    wrapMode: Text.Wrap
                }
            }
        }

        SettingsSection {
            EmberListRow {
                Layout.fillWidth: true
                Button {
                    objectName: "removeSmoker"
                    flat: true
                    text: "Remove " + smoker.name + "\u2026"
                    Look.destructive: true
                    Accessible.name: "Remove " + smoker.name
                    onClicked: removeConfirmation.open()
                }
            }
        }
    }

    // The simulated smoker's editor belongs to the set-up flow; it is loaded by its address.
    Dialog {
        id: simulator

        objectName: "simulatorDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(520, parent ? parent.width : 520)
        height: Math.min(600, parent ? parent.height : 600)
        modal: true
        padding: 0

        Loader {
            id: simulatorLoader
            anchors.fill: parent
            active: simulator.opened
            Component.onCompleted: setSource("qrc:/qt/qml/Cinderly/Setup/SimulatorSheet.qml", { smokerID: page.smokerID })
            Connections {
                target: simulatorLoader.item
                ignoreUnknownSignals: true
                function onCloseRequested() { simulator.close(); }
            }
        }
    }

    Dialog {
        id: removeConfirmation

        objectName: "removeConfirmation"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(440, parent ? parent.width - 2 * Theme.spacing.page : 440)
        modal: true
        title: "Remove " + smoker.name + "?"

        StyledText {
            width: removeConfirmation.availableWidth
            text: "Cinderly stops its recording and deletes its saved controller details and grill password. Your smokes and their temperatures stay."
            wrapMode: Text.Wrap
        }
        footer: DialogButtonBox {
            Button {
                objectName: "confirmRemove"
                text: "Remove"
                DialogButtonBox.buttonRole: Dialog.DestructiveRole
                onClicked: {
                    removeConfirmation.close();
                    smoker.remove();
                }
            }
            Button {
                text: "Cancel"
                DialogButtonBox.buttonRole: Dialog.RejectRole
                onClicked: removeConfirmation.close()
            }
        }
    }

    Dialog {
        id: unitConfirmation

        property string unit

        function ask(chosen) {
            unit = chosen;
            open();
        }

        objectName: "unitConfirmation"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(440, parent ? parent.width - 2 * Theme.spacing.page : 440)
        modal: true
        title: "Change " + smoker.name + "'s display to \u00B0" + unit + "?"
        onClosed: unit = ""

        StyledText {
            width: unitConfirmation.availableWidth
            text: "The grill's own screen changes too. Cinderly's units don't change."
            wrapMode: Text.Wrap
        }
        footer: DialogButtonBox {
            Button {
                objectName: "confirmUnit"
                text: "Change"
                DialogButtonBox.buttonRole: Dialog.AcceptRole
                onClicked: {
                    smoker.changeGrillUnit(unitConfirmation.unit);
                    unitConfirmation.close();
                }
            }
            Button {
                text: "Cancel"
                DialogButtonBox.buttonRole: Dialog.RejectRole
                onClicked: unitConfirmation.close()
            }
        }
    }
}
