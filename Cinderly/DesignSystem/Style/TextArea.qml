import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// Several lines of text on the text field's inset fill, wrapping at its width. In a ScrollView
// the fill scrolls with the text. Tab writes a tab, as the desktop's text views do, and Ctrl+Tab
// (Ctrl+Shift+Tab) moves the focus on to the next (previous) control.
T.TextArea {
    id: control

    leftPadding: Theme.spacing.large
    rightPadding: Theme.spacing.large
    topPadding: Theme.spacing.regular
    bottomPadding: Theme.spacing.regular
    implicitWidth: Math.max(120, contentWidth + leftPadding + rightPadding)
    // An empty area is as tall as its placeholder wraps to.
    implicitHeight: Math.max(Theme.controlHeight.standard,
                             Math.max(contentHeight, placeholder.visible ? placeholder.implicitHeight : 0) + topPadding + bottomPadding)
    wrapMode: TextEdit.Wrap
    font.family: Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Body)
    color: Theme.palette.ink
    selectionColor: Theme.palette.accent
    selectedTextColor: Theme.palette.onAccent
    placeholderTextColor: Theme.palette.inkSecondary
    opacity: enabled ? 1 : 0.4

    Keys.onPressed: event => {
        const tab = event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab;
        if (!tab || !(event.modifiers & Qt.ControlModifier))
            return;
        const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier);
        const next = control.nextItemInFocusChain(forward);
        if (next)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
        event.accepted = true;
    }

    Text {
        id: placeholder
        objectName: "placeholder"
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        text: control.placeholderText
        textFormat: Text.PlainText
        font: control.font
        color: control.placeholderTextColor
        wrapMode: Text.Wrap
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
