import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A round button, usually a symbol alone (`icon.name`): the Workspace fills, `highlighted` for the
// accent one.
T.RoundButton {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    padding: Theme.spacing.regular
    font.family: Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Subheadline)
    font.weight: Font.DemiBold
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    opacity: !enabled ? 0.4 : down ? 0.75 : 1
    Accessible.name: text.length > 0 ? text : icon.name

    contentItem: EmberLabelStyle {
        title: control.display === T.AbstractButton.IconOnly ? "" : control.text
        symbol: control.icon.name
        font: control.font
        color: control.highlighted ? Theme.palette.onAccent : Theme.palette.ink
    }

    background: RoundedShape {
        objectName: "buttonShape"
        implicitWidth: Theme.controlHeight.standard
        implicitHeight: Theme.controlHeight.standard
        capsule: true
        color: control.highlighted ? Theme.palette.accent
               : control.flat && !control.hovered && !control.down ? "transparent"
               : control.hovered || control.down ? Theme.palette.pressedFill : Theme.palette.subtleFill
        strokeWidth: control.flat ? 0 : 1
        strokeColor: control.hovered ? Theme.palette.withOpacity(Theme.palette.inkSecondary, 0.5) : Theme.palette.cardStroke

        FocusRing {
            shown: control.visualFocus
            ringRadius: height / 2
        }
    }
}
