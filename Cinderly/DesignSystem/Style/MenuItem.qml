import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// An item of a menu: its text, a check mark when it is checkable and checked, an arrow when it
// opens a submenu; highlighted on a rounded fill under the pointer or the keys.
T.MenuItem {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    padding: Theme.spacing.small
    leftPadding: Theme.spacing.regular + (checkable ? checkWidth + spacing : 0)
    rightPadding: Theme.spacing.regular + (subMenu ? arrowWidth + spacing : 0)
    spacing: Theme.spacing.medium
    font.family: Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Body)
    opacity: enabled ? 1 : 0.4

    readonly property real checkWidth: check.implicitWidth
    readonly property real arrowWidth: arrow.implicitWidth

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: Theme.palette.ink
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    indicator: Symbol {
        id: check
        x: Theme.spacing.regular
        y: (control.height - height) / 2
        visible: control.checkable && control.checked
        name: "checkmark"
        size: control.font.pixelSize
        color: Theme.palette.ink
    }

    arrow: Symbol {
        id: arrow
        x: control.width - width - Theme.spacing.regular
        y: (control.height - height) / 2
        visible: control.subMenu
        name: "chevron.right"
        size: control.font.pixelSize
        symbolScale: SymbolScale.Small
        color: Theme.palette.inkSecondary
    }

    // No width of its own: the menu gives its items their least width.
    background: RoundedShape {
        implicitHeight: Theme.controlHeight.large
        radius: Theme.radius.small
        color: control.highlighted || control.down ? Theme.palette.pressedFill : "transparent"
    }
}
