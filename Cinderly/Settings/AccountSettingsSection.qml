import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.Settings
import TesselUI

// Who is signed in, the sign-in when nobody is or the session expired, signing out after a
// warning about notes not sent yet, and deleting the account through its sheet. Signing out and
// deleting are the application model's; this section only starts them.
ColumnLayout {
    id: section

    // The application model; none in the gallery.
    property var app: null
    property AccountModel account
    property FleetStore store

    readonly property int unsentCount: store ? store.pendingNoteCount + store.unsentMarkCount : 0
    readonly property bool inMainWindow: Window.window !== null && Window.window.objectName === "main"

    objectName: "accountSettings"
    visible: account !== null
    spacing: 0

    SettingsSection {
        title: "Account"

        EmberListRow {
            Layout.fillWidth: true
            visible: section.account !== null && section.account.hasAccount && section.account.accountName !== ""
            StyledText {
                objectName: "accountName"
                text: section.account ? section.account.accountName : ""
                wrapMode: Text.Wrap
            }
        }
        EmberListRow {
            Layout.fillWidth: true
            visible: section.account !== null && section.account.hasAccount && section.account.accountEmail !== ""
            StyledText {
                objectName: "accountEmail"
                text: section.account ? section.account.accountEmail : ""
                color: Theme.palette.inkSecondary
                wrapMode: Text.Wrap
            }
        }
        EmberListRow {
            Layout.fillWidth: true
            visible: section.account !== null && section.account.sessionExpired
            StyledText {
                objectName: "signInAgain"
                text: "Sign in again to continue."
                color: Theme.palette.toneForeground(StatusTone.Stale)
                wrapMode: Text.Wrap
            }
        }
        EmberListRow {
            Layout.fillWidth: true
            visible: section.account !== null && !section.account.isSignedIn
            ColumnLayout {
                spacing: Theme.spacing.regular
                SignInWithAppleControl {
                    objectName: "signInWithApple"
                    model: section.account
                    anchor: Window.window
                }
                BrowserSignInWait {
                    Layout.fillWidth: true
                    model: section.account
                    horizontalAlignment: Text.AlignLeft
                    font: Theme.fonts.text(TextStyle.Footnote)
                    color: Theme.palette.inkSecondary
                }
            }
        }
        EmberListRow {
            Layout.fillWidth: true
            visible: section.account !== null && section.account.hasAccount
            RowLayout {
                spacing: Theme.spacing.regular
                Button {
                    objectName: "signOut"
                    text: "Sign Out"
                    enabled: section.account !== null && !section.account.isBusy
                    Accessible.name: text
                    onClicked: signOutConfirmation.open()
                }
                Button {
                    objectName: "deleteAccount"
                    text: "Delete Account\u2026"
                    enabled: section.account !== null && section.account.isOnline && !section.account.isBusy
                    Look.destructive: true
                    Accessible.name: "Delete Account"
                    onClicked: deleteSheet.open()
                }
                Item {
                    Layout.fillWidth: true
                }
            }
        }
        EmberListRow {
            Layout.fillWidth: true
            visible: section.account !== null && section.account.isBusy
            RowLayout {
                spacing: Theme.spacing.regular
                BusyIndicator {
                    running: visible
                    Layout.preferredWidth: Theme.iconBox.tile
                    Layout.preferredHeight: Theme.iconBox.tile
                }
                StyledText {
                    objectName: "working"
                    Layout.fillWidth: true
                    text: "Working\u2026"
                }
            }
        }
    }
    EmberListRow {
        Layout.fillWidth: true
        visible: section.account !== null && section.account.hasNotice
        NoticeSection {
            model: section.account
        }
    }

    Dialog {
        id: signOutConfirmation

        objectName: "signOutConfirmation"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(420, parent ? parent.width - 2 * Theme.spacing.page : 420)
        modal: true
        title: "Sign out of Cinderly?"

        StyledText {
            objectName: "signOutMessage"
            width: signOutConfirmation.availableWidth
            visible: text.length > 0
            text: SettingsText.signOutMessage(section.unsentCount)
            wrapMode: Text.Wrap
        }
        footer: DialogButtonBox {
            Button {
                objectName: "confirmSignOut"
                text: "Sign Out"
                DialogButtonBox.buttonRole: Dialog.DestructiveRole
                onClicked: {
                    signOutConfirmation.close();
                    if (section.app)
                        section.app.requestSignOut();
                }
            }
            Button {
                objectName: "cancelSignOut"
                text: "Cancel"
                DialogButtonBox.buttonRole: Dialog.RejectRole
                onClicked: signOutConfirmation.close()
            }
        }
    }

    // What the service could not take before signing out is the user's to give up. The main
    // window asks on its own; the settings window asks here.
    Dialog {
        objectName: "unsentBeforeSignOut"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(420, parent ? parent.width - 2 * Theme.spacing.page : 420)
        modal: true
        // Escape keeps what is unsent, and the account.
        closePolicy: Popup.CloseOnEscape
        onRejected: section.app.confirmSignOut(false)
        visible: section.app !== null && !section.inMainWindow && section.app.unsentBeforeSignOut !== ""

        StyledText {
            width: parent ? parent.width : 0
            text: section.app ? section.app.unsentBeforeSignOut : ""
            wrapMode: Text.Wrap
        }
        footer: DialogButtonBox {
            Button {
                objectName: "discardUnsent"
                text: "Discard and sign out"
                DialogButtonBox.buttonRole: Dialog.DestructiveRole
                onClicked: section.app.confirmSignOut(true)
            }
            Button {
                objectName: "keepUnsent"
                text: "Keep and stay signed in"
                DialogButtonBox.buttonRole: Dialog.RejectRole
                onClicked: section.app.confirmSignOut(false)
            }
        }
    }

    Dialog {
        id: deleteSheet

        objectName: "deleteAccountSheet"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(460, parent ? parent.width : 460)
        height: Math.min(420, parent ? parent.height : 420)
        modal: true
        padding: 0

        DeleteAccountSheet {
            anchors.fill: parent
            onDeleteConfirmed: {
                deleteSheet.close();
                if (section.app)
                    section.app.requestAccountDeletion();
            }
            onCloseRequested: deleteSheet.close()
        }
    }
}
