import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.Settings

// E-mail alerts: an address confirmed with a mailed six-digit code, then turned on or off or moved
// to another address. What it shows is always what the service last returned; one action runs at
// a time.
SettingsSection {
    id: section

    property FleetStore store

    // The settings as the service returned them; undefined until the first load succeeds.
    property var email: undefined
    property string loadProblem
    property bool changingAddress: false
    // "load", "send", "verify", "resend", "turnOn" or "turnOff" while one runs; empty when idle.
    property string working

    readonly property string stage: email ? email.stage : ""
    readonly property string address: email && email.address ? email.address : ""

    objectName: "emailAlerts"
    title: "Email"
    footer: "Lost contact and stopped recordings, for when you aren't looking at a screen."

    // Takes the section from idle to `work`; false while another action runs.
    function begin(work) {
        if (working !== "")
            return false;
        working = work;
        problem = "";
        return true;
    }
    function load() {
        if (!begin("load"))
            return;
        const result = actions.notificationSettings();
        result.settled.connect(() => {
            if (result.succeeded) {
                section.email = result.value;
                section.loadProblem = "";
            } else if (result.failed) {
                section.loadProblem = "Cinderly couldn't load your email alerts. " + result.failure;
            }
            section.working = "";
        });
    }
    function send() {
        const checked = SettingsText.checkEmailAddress(addressField.text); // qmllint disable
        if (checked.problem !== undefined) { // qmllint disable
            problem = checked.problem;
            return;
        }
        addressField.text = checked.address;
        sendCode(checked.address, "send");
    }
    function sendCode(to, work) {
        if (!begin(work))
            return;
        const result = actions.updateNotificationSettings(to, undefined);
        result.settled.connect(() => {
            if (result.succeeded) {
                section.email = result.value;
                section.changingAddress = false;
                codeField.text = "";
            } else if (result.failed) {
                section.problem = result.failure;
            }
            section.working = "";
        });
    }
    function verify() {
        const codeProblem = SettingsText.codeProblem(codeField.text);
        if (codeProblem !== "") {
            problem = codeProblem;
            return;
        }
        if (!begin("verify"))
            return;
        const result = actions.verifyAlertEmail(codeField.text);
        result.settled.connect(() => {
            if (result.succeeded) {
                section.email = result.value;
                codeField.text = "";
                addressField.text = "";
            } else if (result.failed) {
                section.problem = result.failure;
            }
            section.working = "";
        });
    }
    function setEnabled(enabled) {
        if (!begin(enabled ? "turnOn" : "turnOff"))
            return;
        const result = actions.updateNotificationSettings(undefined, enabled);
        result.settled.connect(() => {
            if (result.succeeded)
                section.email = result.value;
            else if (result.failed)
                section.problem = "Email alerts are still " + (enabled ? "off" : "on") + ". " + result.failure;
            section.working = "";
        });
    }

    Component.onCompleted: load()

    FleetActions {
        id: actions
        store: section.store
    }

    // Loading.
    EmberListRow {
        Layout.fillWidth: true
        visible: section.email === undefined && section.loadProblem === ""
        RowLayout {
            spacing: 10
            BusyIndicator {
                running: visible
                Layout.preferredWidth: Theme.iconBox.tile
                Layout.preferredHeight: Theme.iconBox.tile
            }
            StyledText {
                text: "Loading email alerts\u2026"
                color: Theme.palette.inkSecondary
            }
        }
    }
    // The first load failed.
    EmberListRow {
        Layout.fillWidth: true
        visible: section.email === undefined && section.loadProblem !== ""
        ColumnLayout {
            StyledText {
                objectName: "emailLoadProblem"
                Layout.fillWidth: true
                text: section.loadProblem
                color: Theme.palette.toneForeground(StatusTone.Stale)
                wrapMode: Text.Wrap
            }
            WorkButton {
                objectName: "emailTryAgain"
                title: "Try Again"
                work: "load"
                onClicked: section.load()
            }
        }
    }
    // A code is on its way to the pending address.
    EmberListRow {
        Layout.fillWidth: true
        visible: section.stage === "awaitingCode"
        ColumnLayout {
            spacing: Theme.spacing.regular
            StyledText {
                objectName: "codeSentLine"
                Layout.fillWidth: true
                text: "Cinderly sent a 6-digit code to " + section.address + "."
                wrapMode: Text.Wrap
            }
            TextField {
                id: codeField
                objectName: "codeField"
                Layout.fillWidth: true
                placeholderText: "6-digit code"
                inputMethodHints: Qt.ImhDigitsOnly
                Accessible.name: "Code"
                onTextEdited: {
                    const digits = SettingsText.codeDigits(text);
                    if (digits !== text)
                        text = digits;
                }
                onAccepted: section.verify()
            }
            WorkButton {
                objectName: "verifyCode"
                title: "Verify"
                work: "verify"
                onClicked: section.verify()
            }
            WorkButton {
                objectName: "sendNewCode"
                title: "Send a New Code"
                work: "resend"
                onClicked: section.sendCode(section.address, "resend")
            }
            Button {
                objectName: "useDifferentAddress"
                visible: !section.changingAddress
                flat: true
                enabled: section.working === ""
                text: "Use a Different Address"
                onClicked: section.changingAddress = true
            }
        }
    }
    // Turned on.
    EmberListRow {
        Layout.fillWidth: true
        visible: section.stage === "on"
        ColumnLayout {
            spacing: 4
            StyledText {
                objectName: "emailOnLine"
                Layout.fillWidth: true
                text: "Email alerts on to " + section.address
                wrapMode: Text.Wrap
            }
            StyledText {
                Layout.fillWidth: true
                text: "Email covers: " + (section.email ? section.email.coverage : "") + "."
                textStyle: TextStyle.Footnote
                color: Theme.palette.inkSecondary
                wrapMode: Text.Wrap
            }
            WorkButton {
                objectName: "turnOffEmail"
                title: "Turn Off"
                work: "turnOff"
                onClicked: section.setEnabled(false)
            }
        }
    }
    // Turned off.
    EmberListRow {
        Layout.fillWidth: true
        visible: section.stage === "off"
        ColumnLayout {
            StyledText {
                Layout.fillWidth: true
                text: "Email alerts are off for " + section.address + "."
                wrapMode: Text.Wrap
            }
            WorkButton {
                objectName: "turnOnEmail"
                title: "Turn On Email Alerts"
                work: "turnOn"
                onClicked: section.setEnabled(true)
            }
        }
    }
    // The address form: with no address, after "Use a Different Address", and while turned off.
    EmberListRow {
        Layout.fillWidth: true
        visible: section.stage === "noAddress" || section.stage === "off" || (section.stage === "awaitingCode" && section.changingAddress)
        ColumnLayout {
            spacing: Theme.spacing.regular
            TextField {
                id: addressField
                objectName: "addressField"
                Layout.fillWidth: true
                placeholderText: "name@example.com"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                Accessible.name: "Email address"
                onAccepted: section.send()
            }
            WorkButton {
                objectName: "sendCode"
                title: "Send Code"
                work: "send"
                onClicked: section.send()
            }
        }
    }

    // qmllint disable unqualified
    component WorkButton: Button {
        id: workButton

        property string title
        property string work

        flat: true
        enabled: section.working === ""
        // As wide as its title and spinner, which the plain button's measure of its text leaves out;
        // its shape and its focus ring go round both.
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        Accessible.name: title
        contentItem: RowLayout {
            // In the button's own font, as a plain button's title is.
            StyledText {
                Layout.fillWidth: true
                text: workButton.title
                font: workButton.font
            }
            BusyIndicator {
                visible: section.working === workButton.work
                running: visible
                Layout.preferredWidth: Theme.iconBox.tile
                Layout.preferredHeight: Theme.iconBox.tile
            }
        }
    }
}
