import QtQuick
import QtQuick.Controls
import Cinderly.DesignSystem
import Cinderly.Library

// One smoke of the library's grid: its card, with the mark and ring of selection for comparing.
// In selection mode only finished smokes with a recording can be chosen, four at most.
// Its menu and dialog read the cell's ids, which this qmllint cannot follow into a component.
// qmllint disable unqualified
Item {
    id: cell

    required property SmokeLibraryModel library
    property var cardSmoke
    property var store
    property string unit

    readonly property bool chosen: library.chosen.indexOf(cardSmoke.id) >= 0

    implicitHeight: card.implicitHeight

    SmokeCard {
        id: card
        width: cell.width
        smoke: cell.cardSmoke
        store: cell.store
        unit: cell.unit
        enabled: !cell.library.selecting || cell.library.cardEnabled(cell.cardSmoke.id)
        Accessible.selected: cell.chosen
        onOpen: cell.library.activate(cell.cardSmoke.id)
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: cell.showActions()
    }
    // The menu and its confirmation are made on first use: a scrolling library makes many cells.
    function showActions() {
        actions.active = true;
        (actions.item as Menu).popup();
    }
    Loader {
        id: actions
        objectName: "smokeActionsLoader"
        active: false
        sourceComponent: Menu {
            objectName: "smokeActions"
            MenuItem {
                objectName: "smokeAgain"
                text: "Smoke this again"
                icon.name: "arrow.clockwise"
                onTriggered: cell.library.smokeAgain(cell.cardSmoke.id)
            }
            // A smoke still recording, or one the account may not delete, offers no delete.
            MenuItem {
                objectName: "deleteSmoke"
                visible: cell.cardSmoke.canDelete && cell.cardSmoke.recordingDeviceCount === 0
                height: visible ? implicitHeight : 0
                text: "Delete smoke"
                icon.name: "trash"
                Look.destructive: true
                onTriggered: {
                    confirmDelete.active = true;
                    confirmDelete.item.open();
                }
            }
        }
    }
    Loader {
        id: confirmDelete
        active: false
        sourceComponent: Dialog {
            id: dialog
            objectName: "confirmSmokeDelete"
            title: "Delete this smoke?"
            parent: Overlay.overlay
            anchors.centerIn: parent
            modal: true
            Label {
                text: cell.library.deleteMessage(cell.cardSmoke.id)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
            }
            footer: DialogButtonBox {
                Button {
                    text: "Delete smoke"
                    DialogButtonBox.buttonRole: Dialog.DestructiveRole
                }
                Button {
                    text: "Cancel"
                    DialogButtonBox.buttonRole: Dialog.RejectRole
                }
                onClicked: button => {
                    if (button.DialogButtonBox.buttonRole === Dialog.DestructiveRole)
                        cell.library.deleteSmoke(cell.cardSmoke.id);
                    dialog.close();
                }
            }
        }
    }
    Rectangle {
        objectName: "selectionRing"
        anchors.fill: parent
        visible: cell.chosen
        radius: 20
        color: "transparent"
        border.width: 2
        border.color: Theme.palette.ink
    }
    Rectangle {
        objectName: "selectionMark"
        visible: cell.library.selecting
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        width: mark.implicitWidth + 8
        height: width
        radius: width / 2
        color: Theme.palette.cardSurface
        Symbol {
            id: mark
            anchors.centerIn: parent
            name: cell.chosen ? "checkmark.circle.fill" : "circle"
            size: Theme.fonts.pixelSize(TextStyle.Title2)
            color: Theme.palette.ink
        }
    }
}
