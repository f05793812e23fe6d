import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A switch row: the label, then the switch at the trailing edge; a click anywhere in the row
// flips it. The label wraps to the row's width, and the row is as tall as the wrapped label.
T.Switch {
    id: control

    padding: 0
    spacing: Theme.spacing.xxlarge
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(Theme.controlHeight.standard, labelHeight + topPadding + bottomPadding)

    // The label's height for the row's width, taken after the layout that set the width has placed
    // the row: a layout that is already due to lay out again keeps what a child measured before.
    property real labelHeight: 0
    function takeLabelHeight() {
        labelHeight = contentItem.implicitHeight;
    }
    Component.onCompleted: takeLabelHeight()

    Timer {
        id: labelSettled
        interval: 0
        onTriggered: control.takeLabelHeight()
    }
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.4
    font.family: Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Body)
    Accessible.name: text

    contentItem: Text {
        objectName: "switchLabel"
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: Theme.palette.ink
        verticalAlignment: Text.AlignVCenter
        // Not while the row has no width yet: a layout that measured it then, one letter a line,
        // may keep that height after the row has its width.
        wrapMode: width > 0 ? Text.Wrap : Text.NoWrap
        onImplicitHeightChanged: labelSettled.restart()
        // The switch sits in the padding at the trailing edge; without a label there is no gap.
        rightPadding: (text.length > 0 ? control.spacing : 0) + track.width
    }
    indicator: RoundedShape {
        id: track
        objectName: "switchTrack"
        x: control.width - width - control.rightPadding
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
            ringRadius: track.height / 2
        }
    }
}
