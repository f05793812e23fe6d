import QtQuick
import QtQuick.Templates as T
import Cinderly.DesignSystem

// A switch row of the main, settings and support windows: the label, then the switch at the
// trailing edge; a click anywhere in the row flips it. It reads as a switch with its label.
T.Switch {
    id: control

    padding: 0
    spacing: 16
    implicitWidth: labelText.implicitWidth + spacing + track.width
    implicitHeight: Math.max(44, labelText.implicitHeight)
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.4
    font: Theme.fonts.text(TextStyle.Body)
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked

    contentItem: StyledText {
        id: labelText
        text: control.text
        font: control.font
        color: Theme.palette.ink
        verticalAlignment: Text.AlignVCenter
        rightPadding: control.spacing + track.width
        wrapMode: Text.Wrap
    }
    indicator: RoundedShape {
        id: track
        objectName: "switchTrack"
        x: control.width - width
        y: (control.height - height) / 2
        width: 46
        height: 28
        capsule: true
        color: control.checked ? Theme.palette.accent : Theme.palette.pressedFill

        RoundedShape {
            objectName: "switchKnob"
            width: 20
            height: 20
            capsule: true
            x: (parent.width - width) / 2 + (control.checked ? 9 : -9)
            y: (parent.height - height) / 2
            color: control.checked ? Theme.palette.onAccent : Theme.palette.inkSecondary
        }
        FocusRing {
            shown: control.visualFocus
            ringRadius: 14
        }
    }
}
