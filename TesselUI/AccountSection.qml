import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TesselUI

// The account's details and state, the sign-in, "Sign Out" and "Delete Account". Keeps no state of
// its own: "Delete Account" raises `confirmsDeletion`, to which the host binds its confirmation.
ColumnLayout {
    id: section

    required property AccountModel model
    // The window (a QQuickWindow) that presents the sign-in; QML names no type for it.
    property QtObject anchor: null
    property bool confirmsDeletion: false
    property string offlineHint

    objectName: "accountSection"
    spacing: 6

    Label {
        objectName: "accountHeader"
        text: qsTr("Account")
        textFormat: Text.PlainText
        font.bold: true
    }
    Label {
        objectName: "optionalSignIn"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: AccountPaneText.optionalSignIn
        textFormat: Text.PlainText
    }
    Label {
        objectName: "accountName"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        visible: section.model.hasAccount && text !== ""
        text: section.model.accountName
        textFormat: Text.PlainText
    }
    Label {
        objectName: "accountEmail"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        visible: section.model.hasAccount && text !== ""
        text: section.model.accountEmail
        textFormat: Text.PlainText
    }
    Label {
        objectName: "signInAgain"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        visible: section.model.sessionExpired
        text: AccountPaneText.signInAgain
        textFormat: Text.PlainText
    }
    Label {
        objectName: "offlineLine"
        visible: !section.model.isOnline
        text: AccountPaneText.offline(section.model.hasAccount, section.offlineHint)
        textFormat: Text.PlainText
        opacity: 0.7
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Label {
        objectName: "appleSignInUnavailable"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        visible: section.model.appleSignInUnavailable
        text: AccountPaneText.appleSignInUnavailable
        textFormat: Text.PlainText
    }
    SignInWithAppleControl {
        id: signIn

        visible: !section.model.isSignedIn
        // The platform's button stands centred; the browser's is a plain button in the column.
        Layout.alignment: signIn.inBrowser ? Qt.AlignLeft : Qt.AlignHCenter
        model: section.model
        anchor: section.anchor
    }
    BrowserSignInWait {
        Layout.fillWidth: true
        model: section.model
        horizontalAlignment: Text.AlignLeft
    }
    Button {
        objectName: "signOut"
        visible: section.model.hasAccount
        enabled: !section.model.isBusy
        text: qsTr("Sign Out")
        onClicked: section.model.requestSignOut()
    }
    Button {
        objectName: "deleteAccount"
        // Destructive wherever it stands, as in a dialog.
        DialogButtonBox.buttonRole: Dialog.DestructiveRole
        visible: section.model.isSignedIn
        enabled: section.model.isOnline && !section.model.isBusy
        text: qsTr("Delete Account")
        onClicked: section.confirmsDeletion = true
    }
    RowLayout {
        objectName: "working"
        visible: section.model.isBusy

        BusyIndicator {
            running: section.model.isBusy
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
        }
        Label {
            objectName: "workingLabel"
            text: qsTr("Working…")
            textFormat: Text.PlainText
        }
    }
}
