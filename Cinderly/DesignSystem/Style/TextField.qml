import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A text field on an inset fill with a hairline edge, at least as high as every control; the ring
// shows while it takes the keys.
T.TextField {
    id: control

    leftPadding: Theme.spacing.large
    rightPadding: Theme.spacing.large
    topPadding: Theme.spacing.regular
    bottomPadding: Theme.spacing.regular
    implicitWidth: Math.max(120, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.controlHeight.standard, contentHeight + topPadding + bottomPadding)
    verticalAlignment: TextInput.AlignVCenter
    font.family: Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Body)
    color: Theme.palette.ink
    selectionColor: Theme.palette.accent
    selectedTextColor: Theme.palette.onAccent
    placeholderTextColor: Theme.palette.inkSecondary
    opacity: enabled ? 1 : 0.4

    Text {
        objectName: "placeholder"
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height - control.topPadding - control.bottomPadding
        text: control.placeholderText
        textFormat: Text.PlainText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        elide: Text.ElideRight
        visible: control.length === 0 && control.preeditText.length === 0
        Accessible.ignored: true
    }

    background: RoundedShape {
        objectName: "fieldShape"
        radius: Theme.radius.field
        color: Theme.palette.fieldFill
        strokeWidth: 1
        strokeColor: Theme.palette.hairline

        FocusRing {
            shown: control.activeFocus
            ringRadius: Theme.radius.field
        }
    }
}
