import QtQuick
import QtQuick.Controls
import TesselUI

// Asks "Delete your account?" while `isPresented` is true, and starts the deletion when the answer
// is yes. Bind `isPresented` to the flag the account section raises, and lower the flag on
// `dismissed`, which follows either answer.
Dialog {
    id: confirmation

    required property AccountModel model
    property bool isPresented: false

    signal dismissed()

    objectName: "accountDeletionConfirmation"
    title: qsTr("Delete your account?")
    modal: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent

    onIsPresentedChanged: isPresented ? open() : close()
    Component.onCompleted: {
        if (isPresented)
            open();
    }
    onClosed: dismissed()

    // The dialog is as wide as the host's style lets a message run; the message wraps inside.
    Label {
        objectName: "deletionMessage"
        text: AccountPaneText.deletionMessage
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        width: confirmation.availableWidth
    }

    footer: DialogButtonBox {
        Button {
            objectName: "confirmDeletion"
            text: qsTr("Delete Account")
            DialogButtonBox.buttonRole: Dialog.DestructiveRole
            onClicked: {
                confirmation.model.requestAccountDeletion();
                confirmation.close();
            }
        }
        Button {
            objectName: "cancelDeletion"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: Dialog.RejectRole
            onClicked: confirmation.close()
        }
    }
}
