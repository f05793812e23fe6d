import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A check box before its label, in a row at least as high as every control. The label wraps to
// the row's width.
T.CheckBox {
    id: control

    padding: 0
    spacing: Theme.spacing.regular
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

    indicator: RoundedShape {
        objectName: "checkBox"
        x: control.leftPadding
        y: (control.height - height) / 2
        width: 18
        height: 18
        radius: 5
        readonly property bool marked: control.checkState !== Qt.Unchecked
        color: marked ? Theme.palette.accent : Theme.palette.fieldFill
        strokeWidth: marked ? 0 : 1.5
        strokeColor: Theme.palette.inkSecondary

        Symbol {
            anchors.centerIn: parent
            visible: parent.marked
            name: control.checkState === Qt.PartiallyChecked ? "minus" : "checkmark"
            size: 11
            font.bold: true
            color: Theme.palette.onAccent
        }
        FocusRing {
            shown: control.visualFocus
            ringRadius: 5
        }
    }
    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: Theme.palette.ink
        verticalAlignment: Text.AlignVCenter
        // Not while the row has no width yet: a layout that measured it then, one letter a line,
        // may keep that height after the row has its width.
        wrapMode: width > 0 ? Text.Wrap : Text.NoWrap
        onImplicitHeightChanged: labelSettled.restart()
        leftPadding: control.indicator.width + (text.length > 0 ? control.spacing : 0)
    }
}
