import QtQuick
import QtQuick.Templates as T
import Cinderly.DesignSystem

// The button of the list screens and the settings window: plain, primary (the main action of a
// view) or a primary symbol alone. (`iconOnly` because buttons already have an `icon`.)
T.Button {
    id: control

    property bool primary: false
    property bool iconOnly: false
    property string symbol

    horizontalPadding: iconOnly ? 0 : 16
    verticalPadding: 0
    implicitWidth: label.implicitWidth + leftPadding + rightPadding
    implicitHeight: Math.max(44, label.implicitHeight)
    font: Theme.fonts.text(TextStyle.Subheadline, Font.DemiBold)
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    containmentMask: shape
    opacity: !enabled ? 0.4 : (down ? 0.75 : 1)
    Accessible.name: text.length > 0 ? text : symbol

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight

        EmberLabelStyle {
            id: label
            anchors.centerIn: parent
            title: control.iconOnly ? "" : control.text
            symbol: control.symbol
            font: control.font
            color: control.primary ? Theme.palette.onAccent : Theme.palette.ink
        }
    }
    background: RoundedShape {
        id: shape
        objectName: "buttonShape"
        radius: 11
        color: control.primary ? Theme.palette.accent
                               : (control.hovered || control.down ? Theme.palette.pressedFill : Theme.palette.subtleFill)
        strokeWidth: 1
        strokeColor: control.hovered ? Theme.palette.withOpacity(Theme.palette.inkSecondary, 0.5) : Theme.palette.cardStroke

        FocusRing {
            shown: control.visualFocus
            ringRadius: 11
        }
    }
}
