import QtQuick
import Cinderly.DesignSystem

// A value in a small rounded box, taking no clicks.
Rectangle {
    id: pill

    property string text

    implicitWidth: label.implicitWidth + 2 * Theme.spacing.large
    implicitHeight: Math.max(label.implicitHeight + Theme.spacing.medium, 34)
    radius: Theme.radius.field
    color: Theme.palette.subtleFill

    Text {
        id: label
        anchors.centerIn: parent
        text: pill.text
        textFormat: Text.PlainText
        maximumLineCount: 1
        font: Theme.fonts.sized(13)
        color: Theme.palette.ink
    }
}
