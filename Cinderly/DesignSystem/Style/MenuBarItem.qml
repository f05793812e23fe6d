import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A menu's title in the menu bar, on a rounded fill while its menu is open or under the pointer.
T.MenuBarItem {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    topPadding: Theme.spacing.small
    bottomPadding: Theme.spacing.small
    leftPadding: Theme.spacing.regular
    rightPadding: Theme.spacing.regular
    font.family: Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Body)
    opacity: enabled ? 1 : 0.4

    contentItem: Text {
        // A menu's title marks its mnemonic with "&", which is not shown.
        text: control.text.replace(/&(.)/g, "$1")
        textFormat: Text.PlainText
        font: control.font
        color: Theme.palette.ink
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    // A menu closed under the pointer (Escape) leaves the bar as if the menu were still open.
    Connections {
        target: control.menu
        function onClosed() {
            if (control.highlighted && control.menuBar)
                MenuSupport.leaveMenus(control.menuBar);
        }
    }

    background: RoundedShape {
        implicitHeight: Theme.controlHeight.small
        radius: Theme.radius.small
        color: control.highlighted || control.down ? Theme.palette.pressedFill : "transparent"

        FocusRing {
            shown: control.visualFocus
            ringRadius: Theme.radius.small
        }
    }
}
