import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A row of Qt's own file dialog filled as the desktop's file lists fill theirs, in place of Qt's pale
// tint that a picked row could hardly be told by: a picked row in the highlight, its text in the
// highlight's text colour (the row's own binding); the row the keys are on outlined inside its edge.
Rectangle {
    id: fill

    required property T.ItemDelegate row

    objectName: "fileDialogRowFill"
    implicitWidth: 100
    implicitHeight: 40
    visible: row.down || row.highlighted || row.visualFocus
    color: row.highlighted ? row.palette.highlight : row.down ? row.palette.midlight : "transparent"

    Rectangle {
        objectName: "fileDialogRowRing"
        anchors.fill: parent
        anchors.margins: 2
        visible: fill.row.visualFocus
        color: "transparent"
        border.width: 2
        border.color: fill.row.highlighted ? fill.row.palette.highlightedText : Theme.palette.info
    }
}
