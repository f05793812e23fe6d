import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// What a button's intent answered, over the bottom of the widget for a few seconds.
Item {
    id: answer

    property string text
    property bool failed: false

    visible: text.length > 0
    implicitHeight: label.implicitHeight + 2 * Theme.spacing.medium
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    RoundedShape {
        anchors.fill: parent
        radius: Theme.radius.medium
        color: answer.failed ? Theme.palette.alarm : Theme.palette.raisedSurface
        strokeWidth: 1
        strokeColor: answer.failed ? Theme.palette.alarmStroke : Theme.palette.hairline
    }
    StyledText {
        id: label
        objectName: "answerText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: Theme.spacing.regular
        anchors.rightMargin: Theme.spacing.regular
        text: answer.text
        // The window is fixed in pixels, so its text keeps the widget's own sizes.
        font: Theme.fonts.fixed(10, Font.DemiBold)
        color: answer.failed ? Theme.palette.onAlarm : Theme.palette.ink
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
    }
}
