import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Notes

// The photos of one note at full size on a dark stage, one at a time: arrows, chevrons or the strip
// move between them; Open hands the photo on show to the desktop; Use as Cover and Delete Photo
// change the smoke through the store. It closes itself when its note has no photo left.
// Its delegates read its ids, which this qmllint cannot follow into them.
// qmllint disable unqualified
Popup {
    id: viewer

    property var app
    property var store
    property string smokeID
    property string noteID
    property string current
    signal currentPhotoChanged(string id)

    objectName: "photoViewer"
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width, Math.max(820, parent.width - 40)) : 820
    height: parent ? Math.min(parent.height, Math.max(640, parent.height - 40)) : 640
    padding: 0
    background: Rectangle { color: "black" }

    PhotoViewerModel {
        id: photos
        objectName: "photoViewerModel"
        app: viewer.opened ? viewer.app : null
        store: viewer.opened ? viewer.store : null
        smokeID: viewer.smokeID
        noteID: viewer.noteID
        current: viewer.current
        onCurrentChanged: viewer.currentPhotoChanged(current)
        onCloseRequested: viewer.close()
    }

    contentItem: FocusScope {
        focus: true
        Keys.onLeftPressed: photos.step(-1)
        Keys.onRightPressed: photos.step(1)

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 12
                spacing: 8
                Button {
                    objectName: "viewerDone"
                    text: "Done"
                    onClicked: viewer.close()
                }
                Label {
                    objectName: "viewerTitle"
                    Layout.fillWidth: true
                    text: photos.title
                    textFormat: Text.PlainText
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    font: Theme.fonts.text(TextStyle.Headline)
                }
                Button {
                    objectName: "viewerDelete"
                    visible: photos.canEdit
                    text: "Delete Photo"
                    icon.name: "trash"
                    onClicked: confirmDelete.open()
                }
                Button {
                    objectName: "viewerShare"
                    visible: photos.shareFile.length > 0
                    text: "Open"
                    icon.name: "square.and.arrow.up"
                    onClicked: Qt.openUrlExternally("file://" + photos.shareFile)
                }
                Button {
                    objectName: "viewerCover"
                    visible: photos.canEdit
                    enabled: !photos.isCover
                    text: "Use as Cover"
                    onClicked: photos.useAsCover()
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                PhotoImage {
                    objectName: "viewerPage"
                    anchors.fill: parent
                    anchors.leftMargin: 64
                    anchors.rightMargin: 64
                    anchors.topMargin: 8
                    anchors.bottomMargin: 8
                    visible: photos.index >= 0
                    app: viewer.app
                    smokeID: viewer.smokeID
                    photoID: photos.current
                    rendition: "display"
                    fill: false
                    Accessible.role: Accessible.Graphic
                    Accessible.name: photos.pageLabel
                    BusyIndicator {
                        anchors.centerIn: parent
                        running: parent.shown === "none"
                        visible: running
                    }
                }
                RoundButton {
                    objectName: "viewerPrevious"
                    visible: photos.index >= 1
                    anchors.left: parent.left
                    anchors.leftMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    icon.name: "chevron.left"
                    Accessible.name: "Previous Photo"
                    onClicked: photos.step(-1)
                }
                RoundButton {
                    objectName: "viewerNext"
                    visible: photos.index >= 0 && photos.index < photos.photos.length - 1
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    icon.name: "chevron.right"
                    Accessible.name: "Next Photo"
                    onClicked: photos.step(1)
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.bottomMargin: 10
                Layout.topMargin: 8
                spacing: 14
                Text {
                    objectName: "viewerCaption"
                    visible: text.length > 0
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: 680
                    text: photos.caption
                    textFormat: Text.PlainText
                    color: "white"
                    font: Theme.fonts.fixed(13)
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    horizontalAlignment: Text.AlignHCenter
                }
                Row {
                    visible: photos.photos.length >= 2
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 6
                    Repeater {
                        model: photos.photos
                        delegate: AbstractButton {
                            required property string modelData
                            required property int index
                            readonly property bool isCurrent: modelData === photos.current
                            width: isCurrent ? 52 : 40
                            height: 44
                            opacity: isCurrent ? 1 : 0.6
                            Accessible.name: "Photo " + (index + 1) + " of " + photos.photos.length
                            Accessible.selected: isCurrent
                            onClicked: photos.current = modelData
                            contentItem: Item {
                                PhotoImage {
                                    anchors.centerIn: parent
                                    width: parent.width
                                    height: 40
                                    app: viewer.app
                                    smokeID: viewer.smokeID
                                    photoID: modelData
                                    rendition: "thumb"
                                    fill: true
                                    radius: 7
                                }
                                Rectangle {
                                    anchors.centerIn: parent
                                    width: parent.width
                                    height: 40
                                    visible: isCurrent
                                    radius: 7
                                    color: "transparent"
                                    border.color: "white"
                                    border.width: 2
                                }
                            }
                            background: null
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: confirmDelete
        objectName: "confirmPhotoDelete"
        title: "Delete this photo?"
        anchors.centerIn: parent
        modal: true
        standardButtons: Dialog.Cancel
        Label {
            text: "It is deleted from the note."
            textFormat: Text.PlainText
        }
        footer: DialogButtonBox {
            Button {
                text: "Delete Photo"
                DialogButtonBox.buttonRole: Dialog.DestructiveRole
            }
            Button {
                text: "Cancel"
                DialogButtonBox.buttonRole: Dialog.RejectRole
            }
            onClicked: button => {
                if (button.DialogButtonBox.buttonRole === Dialog.DestructiveRole)
                    photos.deleteCurrent();
                confirmDelete.close();
            }
        }
    }
}
