import QtQuick
import QtQuick.Controls.impl as ControlsImpl
import QtQuick.Templates as T
import Cinderly.Theme

// A button of a tool bar or a header: its symbol (`icon.name`) and text with no fill at rest, a
// rounded fill under the pointer, when pressed or when checked. An icon given by its picture
// (`icon.source`, as Qt's own file dialog gives its Up button) is drawn in the text's colour.
T.ToolButton {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    padding: Theme.spacing.small
    horizontalPadding: Theme.spacing.medium
    font.family: Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Subheadline)
    font.weight: Font.DemiBold
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.4
    Accessible.name: text.length > 0 ? text : icon.name

    contentItem: EmberLabelStyle {
        title: control.display === T.AbstractButton.IconOnly ? "" : control.text
        symbol: control.icon.name
        font: control.font
        color: Theme.palette.ink

        ControlsImpl.IconImage {
            objectName: "toolButtonPicture"
            visible: control.icon.name.length === 0 && String(control.icon.source).length > 0
            anchors.verticalCenter: parent.verticalCenter
            source: control.icon.source
            sourceSize.width: control.icon.width
            sourceSize.height: control.icon.height
            color: Theme.palette.ink
        }
    }

    background: RoundedShape {
        objectName: "buttonShape"
        implicitWidth: Theme.iconBox.button
        implicitHeight: Theme.iconBox.button
        radius: Theme.radius.medium
        color: control.down || control.checked ? Theme.palette.pressedFill
               : control.hovered ? Theme.palette.subtleFill : "transparent"

        FocusRing {
            shown: control.visualFocus
            ringRadius: Theme.radius.medium
        }
    }
}
