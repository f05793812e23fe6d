import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// One row of a smoke's timeline: a symbol in a small disc, the clock time, the title and, for a
// note with photos, a thumbnail badge. A note row opens the note and has a menu to open or delete
// it; every other row is inert.
Item {
    id: row

    required property string itemID
    required property string kind
    required property string symbol
    required property string time
    required property string title
    required property bool secondary
    required property bool smallTitle
    required property string heading
    required property bool firstInGroup
    required property string noteID
    required property bool isPending
    required property int photoCount
    required property string firstPhotoID
    required property bool firstPhotoPending
    required property string photoLabel
    property bool compact: false
    property bool canDelete: false
    // The application model that reaches the photo cache; none: the symbol stands in.
    property var app: null
    property string smokeID

    readonly property bool isNote: kind === "note"
    readonly property bool stacked: Theme.accessibilitySize

    // The thumbnail comes by URL: whether it shows a picture is looked up.
    function photoShown(image: var): bool {
        return image !== null && image.shown !== "none";
    }

    signal openNote(string noteID)
    signal deleteNote(string noteID)

    objectName: "timelineRow-" + itemID
    implicitHeight: headingText.height + divider.height + body.height

    EmberCap {
        id: headingText
        objectName: "groupHeading"
        visible: row.firstInGroup
        width: row.width
        height: visible ? implicitHeight + Theme.spacing.small + Theme.spacing.xsmall : 0
        topPadding: Theme.spacing.small
        text: row.heading
        font: Theme.fonts.fixed(10, Font.DemiBold)
    }
    Rectangle {
        id: divider
        visible: !row.firstInGroup
        y: headingText.height
        x: row.compact ? 0 : 40
        width: row.width - x
        height: visible ? 1 : 0
        color: Theme.palette.hairline
    }
    AbstractButton {
        id: body
        objectName: "timelineRowBody"
        y: headingText.height + divider.height
        width: row.width
        height: Math.max(row.compact ? 40 : 48, content.implicitHeight + 2 * (row.compact ? Theme.spacing.small : Theme.spacing.medium))
        enabled: row.isNote
        hoverEnabled: row.isNote
        focusPolicy: row.isNote ? Qt.StrongFocus : Qt.NoFocus
        Accessible.role: row.isNote ? Accessible.Button : Accessible.StaticText
        Accessible.name: row.time + ", " + row.title + (row.photoCount > 0 ? ", " + row.photoLabel : "")
        Accessible.description: row.isNote ? "Opens the note." : ""
        onClicked: row.openNote(row.noteID)

        background: Rectangle {
            x: -Theme.spacing.medium
            width: body.width + 2 * Theme.spacing.medium
            height: body.height
            radius: Theme.radius.medium
            color: body.pressed ? Theme.palette.subtleFill : body.hovered ? Theme.palette.pressedFill : "transparent"

            FocusRing {
                shown: body.visualFocus
                inside: true
                ringRadius: Theme.radius.medium
            }
        }

        TapHandler {
            enabled: row.isNote
            acceptedButtons: Qt.RightButton
            onTapped: noteMenu.popup()
        }
        Menu {
            id: noteMenu
            objectName: "noteMenu"
            MenuItem {
                objectName: "openNote"
                text: "Open"
                icon.name: "note.text"
                onTriggered: row.openNote(row.noteID)
            }
            MenuItem {
                objectName: "deleteNote"
                text: "Delete"
                icon.name: "trash"
                Look.destructive: true
                visible: row.canDelete
                height: visible ? implicitHeight : 0
                onTriggered: row.deleteNote(row.noteID)
            }
        }

        GridLayout {
            id: content
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            columns: row.stacked ? 2 : 4
            columnSpacing: Theme.spacing.regular
            rowSpacing: Theme.spacing.small

            Rectangle {
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
                radius: 11
                color: Theme.palette.subtleFill
                Accessible.ignored: true
                Symbol {
                    anchors.centerIn: parent
                    name: row.symbol
                    size: Theme.fonts.fixedSize(row.compact ? 11 : 13)
                    color: Theme.palette.ink
                }
            }
            Label {
                objectName: "rowTime"
                Layout.minimumWidth: row.stacked ? 0 : (row.compact ? 40 : 46)
                Layout.fillWidth: row.stacked
                text: row.time
                textFormat: Text.PlainText
                font: Theme.fonts.rounded(row.compact ? TextStyle.Footnote : TextStyle.Subheadline, Font.DemiBold)
                color: Theme.palette.inkSecondary
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.columnSpan: row.stacked ? 2 : 1
                spacing: Theme.spacing.xxsmall
                Label {
                    objectName: "rowTitle"
                    Layout.fillWidth: true
                    text: row.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.fonts.fixed(row.smallTitle || row.compact ? 12 : 13)
                    color: row.secondary ? Theme.palette.inkSecondary : Theme.palette.ink
                }
                RowLayout {
                    objectName: "waitingToSend"
                    visible: row.isPending
                    spacing: Theme.spacing.xsmall
                    Symbol {
                        name: "icloud.slash"
                        size: Theme.fonts.fixedSize(11)
                        color: Theme.palette.inkSecondary
                    }
                    Label {
                        text: "Waiting to send"
                        font: Theme.fonts.fixed(11)
                        color: Theme.palette.inkSecondary
                    }
                }
            }
            Rectangle {
                objectName: "photoThumb"
                visible: row.photoCount > 0
                Layout.preferredWidth: row.compact ? 52 : 64
                Layout.preferredHeight: row.compact ? 36 : 44
                radius: row.compact ? 7 : 9
                color: Theme.palette.subtleFill
                Accessible.name: row.photoLabel
                Symbol {
                    anchors.centerIn: parent
                    visible: !row.photoShown(thumbnail.item)
                    name: "photo"
                    color: Theme.palette.inkSecondary
                }
                // Only rows in view exist, so only their photos are read.
                Loader {
                    id: thumbnail
                    objectName: "photoImage"
                    anchors.fill: parent
                    active: row.app !== null && row.firstPhotoID.length > 0 && !row.firstPhotoPending
                    Component.onCompleted: setSource(Qt.resolvedUrl("TimelinePhoto.qml"),
                                                     { app: row.app, smokeID: row.smokeID, photoID: row.firstPhotoID,
                                                       radius: parent.radius })
                    onLoaded: item.photoID = Qt.binding(() => row.firstPhotoID)
                }
                Rectangle {
                    objectName: "photoCountBadge"
                    visible: row.photoCount >= 2
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 3
                    width: countText.implicitWidth + 10
                    height: countText.implicitHeight + 2
                    radius: height / 2
                    color: Qt.rgba(0, 0, 0, 0.55)
                    Label {
                        id: countText
                        anchors.centerIn: parent
                        text: "+" + (row.photoCount - 1)
                        font: Theme.fonts.text(TextStyle.Caption2, Font.Bold)
                        color: "white"
                    }
                }
                Rectangle {
                    objectName: "pendingPhotoBadge"
                    visible: row.firstPhotoPending
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 3
                    width: 18
                    height: 18
                    radius: 9
                    color: Theme.palette.raisedSurface
                    Symbol {
                        anchors.centerIn: parent
                        name: "icloud.slash"
                        size: Theme.fonts.pixelSize(TextStyle.Caption2)
                        color: Theme.palette.ink
                    }
                }
            }
        }
    }
}
