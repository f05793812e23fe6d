import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A number on the text field's inset fill between a minus and a plus button.
T.SpinBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding, implicitBackgroundHeight,
                             up.implicitIndicatorHeight, down.implicitIndicatorHeight)

    leftPadding: (down.indicator ? down.indicator.width : 0) + Theme.spacing.xsmall
    rightPadding: (up.indicator ? up.indicator.width : 0) + Theme.spacing.xsmall
    font.family: Theme.fonts.roundedFamily
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Body)
    opacity: enabled ? 1 : 0.4

    validator: IntValidator {
        bottom: Math.min(control.from, control.to)
        top: Math.max(control.from, control.to)
    }

    contentItem: TextInput {
        text: control.displayText
        font: control.font
        color: Theme.palette.ink
        selectionColor: Theme.palette.accent
        selectedTextColor: Theme.palette.onAccent
        horizontalAlignment: Qt.AlignHCenter
        verticalAlignment: Qt.AlignVCenter
        readOnly: !control.editable
        validator: control.validator
        inputMethodHints: control.inputMethodHints
    }

    up.indicator: StepButton {
        x: control.width - width
        height: control.height
        symbol: "plus"
        pressed: control.up.pressed
        hovered: control.up.hovered
    }
    down.indicator: StepButton {
        x: 0
        height: control.height
        symbol: "minus"
        pressed: control.down.pressed
        hovered: control.down.hovered
    }

    background: RoundedShape {
        implicitWidth: 140
        implicitHeight: Theme.controlHeight.standard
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
