import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A short hint in inverted colours, wrapping past a readable width.
T.ToolTip {
    id: control

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - 4

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)

    // Past this a hint wraps onto more lines.
    contentWidth: Math.min(320, contentItem ? contentItem.implicitWidth : 0)
    margins: Theme.spacing.small
    topPadding: Theme.spacing.small
    bottomPadding: Theme.spacing.small
    leftPadding: Theme.spacing.medium
    rightPadding: Theme.spacing.medium
    font.family: Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Footnote)
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        wrapMode: Text.Wrap
        color: Theme.palette.cardSurface
    }

    background: RoundedShape {
        radius: Theme.radius.small
        color: Theme.palette.ink
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.reduceMotion ? 0 : 100 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Theme.reduceMotion ? 0 : 100 }
    }
}
