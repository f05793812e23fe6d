import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// The account deletion's sheet: what deleting takes away, then a last confirmation without a
// title. It asks; its host deletes and closes it.
EmberPage {
    id: sheet

    signal deleteConfirmed()
    signal closeRequested()

    objectName: "deleteAccountPage"
    symbol: "trash"
    title: "Delete your Cinderly account?"
    message: "This deletes your smokers, every smoke with its notes, photos, and temperatures, your exports, and your saved Pit Boss sign-in, then your Cinderly account. It can't be undone."

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 12

        Button {
            objectName: "deleteAccountButton"
            Layout.fillWidth: true
            Layout.minimumHeight: 44
            text: "Delete Account"
            Look.destructive: true
            Accessible.name: text
            onClicked: finalConfirmation.open()
        }
        Button {
            objectName: "cancelDeletion"
            Layout.fillWidth: true
            Look.variant: Look.EmberFill
            text: "Cancel"
            Accessible.name: text
            onClicked: sheet.closeRequested()
        }
    }

    Dialog {
        id: finalConfirmation

        objectName: "finalDeleteConfirmation"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true

        footer: DialogButtonBox {
            Button {
                objectName: "confirmDeletion"
                text: "Delete Account"
                DialogButtonBox.buttonRole: Dialog.DestructiveRole
                onClicked: {
                    finalConfirmation.close();
                    sheet.deleteConfirmed();
                }
            }
            Button {
                objectName: "cancelFinalDeletion"
                text: "Cancel"
                DialogButtonBox.buttonRole: Dialog.RejectRole
                onClicked: finalConfirmation.close()
            }
        }
    }
}
