import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Notes

// One note of a smoke as a sheet's content: when it was written and where it falls in the smoke,
// its preset, its text and its photos, with Edit (in place), Delete (undone from the toast) and the
// photo viewer. `photoID` opens the viewer on that photo at once. closeRequested() asks the host
// to close; so does a note that is gone.
// Its delegates read its ids, which this qmllint cannot follow into them.
// qmllint disable unqualified
FocusScope {
    id: sheet

    property string smokeID
    property string noteID
    property string photoID
    // The program's model unless a host gives others (the gallery's fixtures).
    property var store: AppModel.store
    property var app: AppModel

    property bool editing: false
    property string current

    signal closeRequested()

    objectName: "noteDetailSheet"
    // As wide as its toolbar on one line, also at a large text size; the sheet's frame gives it that
    // much where the window has room, and the toolbar takes more lines where it has not.
    implicitWidth: Math.max(520, toolbar.oneLineWidth + 24)
    Layout.minimumWidth: implicitWidth
    implicitHeight: 560

    NoteDetailModel {
        id: detail
        objectName: "noteDetail"
        store: sheet.store
        smokeID: sheet.smokeID
        noteID: sheet.noteID
        onExistsChanged: if (!exists) sheet.closeRequested()
    }
    Component.onCompleted: {
        if (!detail.exists) {
            sheet.closeRequested();
        } else if (sheet.photoID.length > 0 && detail.hasPhoto(sheet.photoID)) {
            sheet.current = sheet.photoID;
            viewer.open();
        }
    }
    Keys.onEscapePressed: sheet.closeRequested()

    Loader {
        anchors.fill: parent
        active: sheet.editing
        sourceComponent: NoteSheet {
            smokeID: sheet.smokeID
            noteID: sheet.noteID
            store: sheet.store
            app: sheet.app
            onCloseRequested: sheet.editing = false
        }
    }

    ColumnLayout {
        anchors.fill: parent
        visible: !sheet.editing
        spacing: 0

        // Close, the title, Delete and Edit on one line where they fit; else the title above the
        // buttons, and Delete on a line of its own where the three buttons do not fit side by side
        // (a narrow window at a large text size). No button and no title is ever cut. Each line's
        // controls keep their own widths, so they are placed by hand rather than by a layout.
        Item {
            id: toolbar

            readonly property real gap: 12
            readonly property real editWidth: editButton.visible ? editButton.implicitWidth + gap : 0
            readonly property real buttonsWidth: closeButton.implicitWidth + gap + deleteButton.implicitWidth + editWidth
            readonly property real oneLineWidth: buttonsWidth + gap + title.implicitWidth
            readonly property bool oneLine: width >= oneLineWidth
            readonly property bool buttonsOnOneLine: width >= buttonsWidth
            readonly property real buttonHeight: Math.max(closeButton.implicitHeight, deleteButton.implicitHeight,
                                                          editButton.implicitHeight)
            // The top of the buttons' line, and of Delete's.
            readonly property real buttonsTop: oneLine ? 0 : title.implicitHeight + gap
            readonly property real deleteTop: buttonsOnOneLine ? buttonsTop : buttonsTop + buttonHeight + gap

            objectName: "noteToolbar"
            Layout.fillWidth: true
            Layout.margins: 12
            implicitWidth: oneLineWidth
            implicitHeight: deleteTop + buttonHeight

            Button {
                id: closeButton
                objectName: "noteClose"
                x: 0
                y: toolbar.buttonsTop
                width: implicitWidth
                height: toolbar.buttonHeight
                text: "Close"
                onClicked: sheet.closeRequested()
            }
            Label {
                id: title
                objectName: "noteTitle"
                x: toolbar.oneLine ? closeButton.width + toolbar.gap : 0
                y: toolbar.oneLine ? (toolbar.buttonHeight - height) / 2 : 0
                width: toolbar.oneLine ? deleteButton.x - toolbar.gap - x : toolbar.width
                text: "Note"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font: Theme.fonts.text(TextStyle.Headline)
                Accessible.role: Accessible.Heading
            }
            Button {
                id: deleteButton
                objectName: "noteDelete"
                x: (toolbar.buttonsOnOneLine ? editButton.x : toolbar.width + toolbar.gap) - toolbar.gap - width
                y: toolbar.deleteTop
                width: implicitWidth
                height: toolbar.buttonHeight
                text: detail.deleteTitle
                icon.name: "trash"
                onClicked: {
                    detail.deleteNote();
                    sheet.closeRequested();
                }
            }
            Button {
                id: editButton
                objectName: "noteEdit"
                x: visible ? toolbar.width - width : toolbar.width + toolbar.gap
                y: toolbar.buttonsTop
                width: implicitWidth
                height: toolbar.buttonHeight
                visible: detail.canEdit
                text: "Edit"
                highlighted: true
                onClicked: sheet.editing = true
            }
        }

        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            ColumnLayout {
                x: 20
                y: 6
                width: scroll.availableWidth - 40
                spacing: 18

                ColumnLayout {
                    objectName: "noteHeader"
                    spacing: 6
                    Accessible.role: Accessible.StaticText
                    Accessible.name: detail.dayLine + ", " + detail.clockText
                    EmberCap {
                        objectName: "noteDay"
                        text: detail.dayLine
                        labelGrowth: Theme.fonts.numeralGrowth
                    }
                    Text {
                        objectName: "noteClock"
                        text: detail.clockText
                        textFormat: Text.PlainText
                        font: Theme.fonts.numeral(44, Font.DemiBold, TextStyle.LargeTitle)
                        color: Theme.palette.ink
                    }
                    Rectangle {
                        objectName: "notePreset"
                        visible: detail.preset.length > 0
                        Layout.topMargin: 4
                        implicitWidth: presetRow.implicitWidth + 24
                        implicitHeight: Math.max(32, presetRow.implicitHeight)
                        radius: height / 2
                        color: Theme.palette.subtleFill
                        Row {
                            id: presetRow
                            anchors.centerIn: parent
                            spacing: 6
                            Symbol { name: detail.presetSymbol; anchors.verticalCenter: parent.verticalCenter }
                            StyledText {
                                text: detail.presetLabel
                                textStyle: TextStyle.Footnote
                                weight: Font.DemiBold
                            }
                        }
                    }
                }

                TextEdit {
                    objectName: "noteBody"
                    visible: text.length > 0
                    Layout.fillWidth: true
                    text: detail.text
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    font: Theme.fonts.text(TextStyle.Body)
                    color: Theme.palette.ink
                }

                Item {
                    id: mosaic
                    objectName: "noteMosaic"
                    visible: detail.photos.length > 0
                    Layout.fillWidth: true
                    Layout.preferredHeight: detail.mosaicHeight(width)
                    readonly property var frames: detail.tileFrames(width)

                    Repeater {
                        model: detail.photos
                        delegate: AbstractButton {
                            id: tile
                            required property var modelData
                            required property int index
                            objectName: "mosaicTile"
                            readonly property rect frame: index < mosaic.frames.length ? mosaic.frames[index] : Qt.rect(0, 0, 0, 0)
                            x: frame.x
                            y: frame.y
                            width: frame.width
                            height: frame.height
                            enabled: !modelData.pending
                            opacity: pressed ? 0.8 : 1
                            Accessible.name: modelData.label
                            Accessible.description: "Opens the photo."
                            onClicked: {
                                sheet.current = modelData.id;
                                viewer.open();
                            }
                            contentItem: Item {
                                Rectangle {
                                    anchors.fill: parent
                                    radius: 18
                                    color: Theme.palette.subtleFill
                                }
                                PhotoImage {
                                    anchors.fill: parent
                                    app: sheet.app
                                    smokeID: sheet.smokeID
                                    photoID: tile.modelData.id
                                    pendingThumbnail: tile.modelData.pendingThumbnail
                                    rendition: tile.modelData.rendition
                                    fill: true
                                    radius: 18
                                }
                                Rectangle {
                                    visible: tile.modelData.pending
                                    anchors.top: parent.top
                                    anchors.right: parent.right
                                    anchors.margins: 8
                                    width: badge.implicitWidth + 12
                                    height: width
                                    radius: width / 2
                                    color: Theme.palette.raisedSurface
                                    Symbol {
                                        id: badge
                                        anchors.centerIn: parent
                                        name: "icloud.slash"
                                    }
                                }
                            }
                            background: null
                        }
                    }
                }

                RowLayout {
                    objectName: "noteWaiting"
                    visible: detail.waitingText.length > 0
                    Layout.fillWidth: true
                    spacing: 6
                    Symbol {
                        Layout.alignment: Qt.AlignTop
                        name: "icloud.slash"
                        color: Theme.palette.inkSecondary
                    }
                    // Wraps in a narrow sheet at a large text size rather than reach past it.
                    StyledText {
                        Layout.fillWidth: true
                        text: detail.waitingText
                        textStyle: TextStyle.Footnote
                        color: Theme.palette.inkSecondary
                        wrapMode: Text.Wrap
                    }
                }
                Item { Layout.preferredHeight: 24 - 18 }
            }
        }
    }
    PhotoViewer {
        id: viewer
        app: sheet.app
        store: sheet.store
        smokeID: sheet.smokeID
        noteID: sheet.noteID
        current: sheet.current
        onCurrentPhotoChanged: id => sheet.current = id
    }
}
