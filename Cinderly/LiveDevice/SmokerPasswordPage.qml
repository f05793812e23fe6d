import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.LiveDevice
import Cinderly.Fleet

// Stands in for the smoker's settings page until it exists, with the inputs the grill password
// sheet relies on: the name, the password row with its state, the secure field with "Verify and
// Save", and the message line. Opened with `startsEditingPassword`, the field shows at once.
Item {
    id: page

    property FleetStore store
    property string smokerID
    property bool startsEditingPassword: false

    property bool editingPassword: false
    property string message
    readonly property bool found: smoker.found

    implicitWidth: form.implicitWidth
    implicitHeight: found ? form.implicitHeight : unavailable.implicitHeight

    Component.onCompleted: {
        if (found) {
            nameField.text = smoker.name
            editingPassword = startsEditingPassword
        }
    }

    GrillPasswordModel {
        id: smoker
        store: page.store
        smokerID: page.smokerID
    }
    FleetActions {
        id: actions
        store: page.store
    }

    function save() {
        const result = actions.setGrillPassword(page.smokerID, passwordField.text)
        result.settled.connect(() => {
            if (result.succeeded) {
                page.message = "The grill accepted the password."
                page.editingPassword = false
                passwordField.text = ""
            } else if (result.failed) {
                page.message = result.failure
            }
        })
    }

    ColumnLayout {
        id: unavailable
        visible: !page.found
        anchors.centerIn: parent
        spacing: 8
        Symbol {
            Layout.alignment: Qt.AlignHCenter
            name: "flame"
            size: 28
            color: Theme.palette.inkSecondary
        }
        Text {
            objectName: "smokerUnavailable"
            text: "This smoker was removed or isn't available."
            textFormat: Text.PlainText
            font: Theme.fonts.text(TextStyle.Body)
            color: Theme.palette.inkSecondary
        }
    }

    ColumnLayout {
        id: form
        visible: page.found
        anchors.fill: parent
        spacing: 12
        TextField {
            id: nameField
            objectName: "smokerName"
            Layout.fillWidth: true
            placeholderText: "Name"
            Accessible.name: "Name"
        }
        RowLayout {
            Layout.fillWidth: true
            Label {
                text: "Grill password"
                Layout.fillWidth: true
            }
            Label {
                objectName: "passwordState"
                text: smoker.passwordState
                color: Theme.palette.inkSecondary
            }
        }
        Button {
            visible: !page.editingPassword
            text: "Update Password\u2026"
            Accessible.name: text
            onClicked: page.editingPassword = true
        }
        RowLayout {
            visible: page.editingPassword
            Layout.fillWidth: true
            spacing: 8
            TextField {
                id: passwordField
                objectName: "passwordField"
                Layout.fillWidth: true
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                placeholderText: "Grill password"
                Accessible.name: "Grill password"
                onAccepted: if (text.length > 0) page.save()
            }
            Button {
                objectName: "verifyAndSave"
                text: "Verify and Save"
                enabled: passwordField.text.length > 0
                Accessible.name: text
                onClicked: page.save()
            }
        }
        Text {
            objectName: "passwordMessage"
            visible: text.length > 0
            Layout.fillWidth: true
            text: page.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.fonts.text(TextStyle.Footnote)
            color: Theme.palette.inkSecondary
        }
        Item { Layout.fillHeight: true }
    }
}
