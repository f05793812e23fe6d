import QtQuick
import QtQuick.Templates as T
import Cinderly.DesignSystem

// A text field of the main, settings and support windows, on an inset fill with a hairline edge.
T.TextField {
    id: control

    leftPadding: 12
    rightPadding: 12
    topPadding: 10
    bottomPadding: 10
    implicitWidth: Math.max(120, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(44, contentHeight + topPadding + bottomPadding)
    verticalAlignment: TextInput.AlignVCenter
    font: Theme.fonts.text(TextStyle.Body)
    color: Theme.palette.ink
    selectionColor: Theme.palette.info
    selectedTextColor: Theme.palette.onAccent
    placeholderTextColor: Theme.palette.inkTertiary

    StyledText {
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height - control.topPadding - control.bottomPadding
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        visible: control.length === 0 && control.preeditText.length === 0
    }

    background: RoundedShape {
        objectName: "fieldShape"
        radius: 10
        color: Theme.palette.fieldFill
        strokeWidth: 1
        strokeColor: Theme.palette.hairline
    }
}
