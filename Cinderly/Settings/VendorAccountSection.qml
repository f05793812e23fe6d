import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.Settings
import TesselUI

// One linked Pit Boss account: its state, a new password, a check for new grills, the grill
// chooser and unlinking. Its three actions run independently, each disabling only its own button.
SettingsSection {
    id: section

    property string accountID
    // The account as the store lists it (a vendorAccount value).
    property var value
    property FleetStore store

    property bool editingPassword: false
    property bool saving: false
    property bool syncing: false
    property bool unlinking: false
    property string message
    property bool messageIsProblem: false

    readonly property bool needsNewPassword: value ? value.health === "needsNewPassword" : false
    readonly property string emailHint: value ? value.emailHint : ""
    readonly property var badge: value ? SettingsText.accountBadge({ health: value.health, statusWord: value.statusWord, statusSymbol: value.statusSymbol }) : ({})

    signal chooseGrills()

    objectName: "vendorAccount." + accountID
    title: needsNewPassword ? "Needs your new password" : ""
    footer: needsNewPassword || editingPassword ? "Cinderly keeps your Pit Boss sign-in encrypted and uses it only to reach your grills. It saves the new password only after Pit Boss accepts it." : ""

    // A button's title and, while its action runs, an indeterminate progress indicator at the
    // trailing edge, the title then at the leading one; at rest the title is centred, as the
    // other action rows' are.
    component WorkingTitle: Item {
        id: workingTitle

        required property Button button
        property bool working: false
        property string titleName
        property string indicatorName

        implicitWidth: title.implicitWidth + (indicator.visible ? Theme.spacing.regular + indicator.width : 0)
        implicitHeight: Math.max(title.implicitHeight, indicator.visible ? indicator.height : 0)

        EmberLabelStyle {
            id: title
            objectName: workingTitle.titleName
            anchors.verticalCenter: parent.verticalCenter
            x: workingTitle.working ? 0 : Math.max(0, (parent.width - width) / 2)
            title: workingTitle.button.text
            font: workingTitle.button.font
            color: Theme.palette.ink
            availableWidth: parent.width - (indicator.visible ? Theme.spacing.regular + indicator.width : 0)
        }
        BusyIndicator {
            id: indicator
            objectName: workingTitle.indicatorName
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.iconBox.tile
            height: Theme.iconBox.tile
            visible: workingTitle.working
            running: visible
        }
    }

    function savePassword() {
        saving = true;
        message = "";
        const result = actions.updateVendorPassword(accountID, SettingsText.trimmedSpaces(emailField.text), passwordField.text);
        result.settled.connect(() => {
            if (result.succeeded) {
                section.editingPassword = false;
                section.message = "Saved. Pit Boss accepted the new password.";
                section.messageIsProblem = false;
            } else if (result.failed) {
                section.message = result.failure;
                section.messageIsProblem = true;
            }
            section.saving = false;
            passwordField.text = "";
        });
    }
    function checkForNewGrills() {
        syncing = true;
        message = "";
        const result = actions.syncVendorAccount(accountID);
        result.settled.connect(() => {
            if (result.succeeded) {
                section.message = SettingsText.newGrillsMessage(result.value);
                section.messageIsProblem = false;
            } else if (result.failed) {
                section.message = result.failure;
                section.messageIsProblem = true;
            }
            section.syncing = false;
        });
    }
    function unlink(keepSmokers) {
        unlinking = true;
        const result = actions.unlinkVendorAccount(accountID, keepSmokers);
        const store = section.store;
        result.settled.connect(() => {
            if (result.succeeded) {
                SettingsText.showToast(store, keepSmokers ? "Unlinked. Your smokers keep recording." : "Unlinked, and its smokers were removed.", "link");
            } else if (result.failed) {
                section.message = result.failure;
                section.messageIsProblem = true;
            }
            section.unlinking = false;
        });
    }

    FleetActions {
        id: actions
        store: section.store
    }

    SettingsValueRow {
        objectName: "pitBossAccountName"
        label: "Account"
        value: section.emailHint !== "" ? section.emailHint : "Pit Boss account"
    }
    EmberListRow {
        id: statusRow
        Layout.fillWidth: true
        // The badge never wraps: when it does not fit beside its title it stands under it.
        GridLayout {
            readonly property bool stacked: statusTitle.implicitWidth + columnSpacing + accountBadge.implicitWidth > statusRow.availableWidth
            columns: stacked ? 1 : 2
            columnSpacing: Theme.spacing.large
            rowSpacing: Theme.spacing.xsmall
            StyledText {
                id: statusTitle
                Layout.fillWidth: true
                text: "Status"
            }
            StatusBadge {
                id: accountBadge
                objectName: "accountBadge"
                Layout.alignment: parent.stacked ? Qt.AlignLeft : Qt.AlignRight | Qt.AlignVCenter
                Layout.maximumWidth: statusRow.availableWidth
                compact: true
                label: section.badge.label || ""
                symbol: section.badge.symbol || ""
                tone: section.badge.tone || 0
            }
        }
    }
    EmberListRow {
        Layout.fillWidth: true
        visible: !!section.value && section.value.statusDetail !== undefined && section.value.statusDetail !== null
        StyledText {
            text: section.value && section.value.statusDetail ? section.value.statusDetail : ""
            textStyle: TextStyle.Footnote
            color: Theme.palette.inkSecondary
            wrapMode: Text.Wrap
        }
    }
    SettingsValueRow {
        label: "Password sign-in"
        value: section.value ? section.value.passwordStatusWord : ""
    }
    SettingsValueRow {
        label: "Smokers on the account"
        value: section.value ? String(section.value.grillCount) : ""
    }
    SettingsValueRow {
        objectName: "pitBossLastChecked"
        visible: !!section.value && section.value.lastSyncAt !== undefined && section.value.lastSyncAt !== null
        label: "Last checked"
        value: visible ? SupportViewText.relativeDate(section.value.lastSyncAt) : ""
    }
    EmberListRow {
        Layout.fillWidth: true
        visible: !section.needsNewPassword && !section.editingPassword
        Button {
            objectName: "updatePitBossPassword"
            flat: true
            text: "Update Password\u2026"
            Accessible.name: "Update Password"
            onClicked: section.editingPassword = true
        }
    }
    EmberListRow {
        Layout.fillWidth: true
        visible: section.needsNewPassword || section.editingPassword
        ColumnLayout {
            spacing: Theme.spacing.regular
            TextField {
                id: emailField
                objectName: "pitBossEmail"
                Layout.fillWidth: true
                placeholderText: section.emailHint !== "" ? section.emailHint : "Pit Boss email"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                Accessible.name: "Pit Boss email"
            }
            TextField {
                id: passwordField
                objectName: "pitBossPassword"
                Layout.fillWidth: true
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText
                placeholderText: "New Pit Boss password"
                Accessible.name: "New Pit Boss password"
            }
            Button {
                id: saveButton
                objectName: "savePitBossPassword"
                Layout.fillWidth: true
                enabled: !section.saving && SettingsText.trimmedSpaces(emailField.text) !== "" && passwordField.text !== ""
                text: section.saving ? "Checking with Pit Boss\u2026" : "Save Password"
                Accessible.name: text
                onClicked: section.savePassword()
                contentItem: WorkingTitle {
                    button: saveButton
                    working: section.saving
                    titleName: "saveTitle"
                    indicatorName: "saveBusy"
                }
            }
            Button {
                objectName: "cancelPitBossPassword"
                Layout.fillWidth: true
                visible: section.editingPassword && !section.needsNewPassword
                text: "Cancel"
                onClicked: {
                    section.editingPassword = false;
                    passwordField.text = "";
                }
            }
        }
    }
    EmberListRow {
        Layout.fillWidth: true
        Button {
            id: checkButton
            objectName: "checkForNewGrills"
            flat: true
            enabled: !section.needsNewPassword && !section.syncing
            text: section.syncing ? "Checking Pit Boss\u2026" : "Check for New Grills"
            Accessible.name: text
            onClicked: section.checkForNewGrills()
            contentItem: WorkingTitle {
                button: checkButton
                working: section.syncing
                titleName: "checkTitle"
                indicatorName: "checkBusy"
            }
        }
    }
    EmberListRow {
        Layout.fillWidth: true
        Button {
            objectName: "chooseGrillsToAdd"
            flat: true
            text: "Choose Grills to Add\u2026"
            Accessible.name: "Choose Grills to Add"
            onClicked: section.chooseGrills()
        }
    }
    EmberListRow {
        Layout.fillWidth: true
        visible: section.message !== ""
        RowLayout {
            spacing: Theme.spacing.regular
            Symbol {
                size: Theme.fonts.sized(13).pixelSize
                name: section.messageIsProblem ? "exclamationmark.triangle" : "checkmark.circle"
                color: messageText.color
            }
            StyledText {
                id: messageText
                objectName: "accountMessage"
                Layout.fillWidth: true
                text: section.message
                textStyle: TextStyle.Footnote
                color: section.messageIsProblem ? Theme.palette.toneForeground(StatusTone.Stale) : Theme.palette.inkSecondary
                wrapMode: Text.Wrap
            }
        }
    }
    EmberListRow {
        Layout.fillWidth: true
        Button {
            objectName: "unlinkPitBoss"
            flat: true
            enabled: !section.unlinking
            text: section.unlinking ? "Unlinking\u2026" : "Unlink Pit Boss Account\u2026"
            Look.destructive: true
            Accessible.name: "Unlink Pit Boss Account"
            onClicked: unlinkConfirmation.open()
        }
    }

    Dialog {
        id: unlinkConfirmation

        objectName: "unlinkConfirmation"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(480, parent ? parent.width - 2 * Theme.spacing.page : 480)
        modal: true
        title: "Unlink your Pit Boss account?"

        StyledText {
            width: unlinkConfirmation.availableWidth
            text: "Cinderly deletes your saved Pit Boss sign-in. Smokers you keep stay and keep recording, but new grills won't appear. Removing them stops their recordings and deletes their saved controller details and grill passwords; your smokes and their temperatures stay."
            wrapMode: Text.Wrap
        }
        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            Button {
                objectName: "unlinkKeepSmokers"
                text: "Unlink and Keep Smokers"
                DialogButtonBox.buttonRole: Dialog.ActionRole
                onClicked: {
                    unlinkConfirmation.close();
                    section.unlink(true);
                }
            }
            Button {
                objectName: "unlinkRemoveSmokers"
                text: "Unlink and Remove Smokers"
                DialogButtonBox.buttonRole: Dialog.DestructiveRole
                onClicked: {
                    unlinkConfirmation.close();
                    section.unlink(false);
                }
            }
            Button {
                objectName: "unlinkCancel"
                text: "Cancel"
                DialogButtonBox.buttonRole: Dialog.RejectRole
                onClicked: unlinkConfirmation.close()
            }
        }
    }
}
