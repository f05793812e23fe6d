import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Cinderly.DesignSystem
import Cinderly.Notes

// The editor's photos: the note's kept ones, the new ones, a spinner while some are prepared and
// the Add tile while there is room. Each photo but one still waiting to send can be taken off. The
// row scrolls sideways without scroll indicators, with a sideways wheel and the ordinary one alike.
// Its delegates read its ids, which this qmllint cannot follow into them.
// qmllint disable unqualified
Flickable {
    id: strip

    required property NoteEditor editor
    property var app
    property string smokeID
    signal addRequested()

    implicitHeight: 84
    contentWidth: row.implicitWidth
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds

    // A wheel turned the ordinary way moves the row along, as GTK's sideways views do: a notch by
    // one tile. At either end, or with every tile in view, it goes on to the sheet; a sideways
    // wheel goes to the Flickable.
    MouseArea {
        objectName: "photoStripWheel"
        width: Math.max(row.width, strip.width)
        height: row.height
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            const notches = wheel.angleDelta.y / 120;
            const along = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y : notches * (84 + row.spacing);
            const to = Math.max(0, Math.min(strip.contentWidth - strip.width, strip.contentX - along));
            wheel.accepted = wheel.angleDelta.x === 0 && wheel.pixelDelta.x === 0 && to !== strip.contentX;
            if (wheel.accepted)
                strip.contentX = to;
        }
    }

    Row {
        id: row
        spacing: 12

        Repeater {
            model: strip.editor.keptPhotos
            delegate: Item {
                required property var modelData
                objectName: "keptPhoto"
                width: 84
                height: 84
                PhotoImage {
                    anchors.fill: parent
                    app: strip.app
                    smokeID: strip.smokeID
                    photoID: modelData.id
                    pendingThumbnail: modelData.pendingThumbnail
                    rendition: "thumb"
                    fill: true
                    radius: 16
                }
                RemovePhotoButton {
                    visible: !modelData.pending
                    onClicked: strip.editor.removeSavedPhoto(modelData.id)
                }
            }
        }
        Repeater {
            model: strip.editor.newPhotos
            delegate: Item {
                required property var modelData
                objectName: "newPhoto"
                width: 84
                height: 84
                PhotoImage {
                    anchors.fill: parent
                    pendingThumbnail: modelData.thumbnail
                    fill: true
                    radius: 16
                }
                RemovePhotoButton {
                    onClicked: strip.editor.removeNewPhoto(modelData.id)
                }
            }
        }
        Item {
            visible: strip.editor.preparing > 0
            width: 84
            height: 84
            BusyIndicator {
                anchors.centerIn: parent
                running: parent.visible
            }
        }
        // The camera over its title on a dashed outline; the whole square takes the click.
        T.AbstractButton {
            id: addTile
            objectName: "addPhotos"
            visible: strip.editor.room >= 1
            width: 84
            height: 84
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.ButtonMenu
            Accessible.name: "Add Photos"
            onClicked: strip.addRequested()

            contentItem: Item {
                ColumnLayout {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width)
                    spacing: Theme.spacing.small
                    // The square keeps its size at every text size: the title grows, the camera not.
                    Symbol {
                        Layout.alignment: Qt.AlignHCenter
                        name: "camera"
                        size: Theme.fonts.fixed(22).pixelSize
                        color: Theme.palette.inkSecondary
                    }
                    Text {
                        objectName: "addPhotosTitle"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: addTile.width
                        text: "Add"
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.fonts.sized(11)
                        color: Theme.palette.inkSecondary
                    }
                }
            }
            background: RoundedShape {
                radius: 16
                strokeWidth: 1.5
                strokeDashes: [4, 4]
                strokeColor: Theme.palette.withOpacity(Theme.palette.inkSecondary, 0.6)
                FocusRing {
                    shown: addTile.visualFocus
                    ringRadius: 16
                }
            }
        }
    }

    component RemovePhotoButton: Button {
        anchors.top: parent.top
        anchors.right: parent.right
        width: 44
        height: 44
        flat: true
        Accessible.name: "Remove photo"
        contentItem: Item {
            Rectangle {
                anchors.centerIn: parent
                width: 24
                height: 24
                radius: 12
                color: Qt.rgba(0, 0, 0, 0.55)
                Symbol {
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 11
                    color: "white"
                }
            }
        }
        background: null
    }
}
