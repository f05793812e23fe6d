import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Cinderly.Theme

// An item of a menu: its symbol, its text and its shortcut, a check mark when it is checkable and
// checked, an arrow when it opens a submenu; highlighted on a rounded fill under the pointer or the
// keys; in the alarm colour with `Look.destructive`.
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

    // The destructive role draws the item in the alarm colour.
    readonly property color foreground: Look.destructive ? Theme.palette.alarm : Theme.palette.ink
    // The style's Menu, which adds hasSymbols to the template's.
    readonly property var styledMenu: menu
    readonly property string shortcutText: action ? MenuSupport.shortcutText(action.shortcut) : ""

    contentItem: RowLayout {
        readonly property bool truncated: title.truncated

        spacing: control.spacing

        Item {
            visible: control.styledMenu !== null && control.styledMenu.hasSymbols === true
            implicitWidth: control.font.pixelSize * 1.25
            implicitHeight: symbol.implicitHeight

            Symbol {
                id: symbol
                anchors.centerIn: parent
                visible: control.icon.name !== ""
                name: control.icon.name
                size: control.font.pixelSize
                color: control.foreground
            }
        }
        Text {
            id: title
            Layout.fillWidth: true
            text: control.text
            textFormat: Text.PlainText
            font: control.font
            color: control.foreground
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        // The shortcut at the trailing end, as the desktop's menus show it.
        Text {
            objectName: "shortcut"
            Layout.leftMargin: Theme.spacing.xlarge - control.spacing
            visible: text !== ""
            text: control.shortcutText
            textFormat: Text.PlainText
            font: control.font
            color: Theme.palette.inkSecondary
            verticalAlignment: Text.AlignVCenter
        }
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
