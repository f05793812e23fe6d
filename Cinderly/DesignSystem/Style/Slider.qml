import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A value along a track: the part up to the value in the accent colour, a round handle on it.
T.Slider {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitHandleHeight + topPadding + bottomPadding)

    padding: Theme.spacing.small
    opacity: enabled ? 1 : 0.4

    handle: RoundedShape {
        objectName: "sliderHandle"
        x: control.leftPadding + (control.horizontal ? control.visualPosition * (control.availableWidth - width) : (control.availableWidth - width) / 2)
        y: control.topPadding + (control.horizontal ? (control.availableHeight - height) / 2 : control.visualPosition * (control.availableHeight - height))
        implicitWidth: 20
        implicitHeight: 20
        capsule: true
        color: Theme.palette.accent
        strokeWidth: 2
        strokeColor: Theme.palette.onAccent

        FocusRing {
            shown: control.visualFocus
            ringRadius: 10
        }
    }

    background: RoundedShape {
        x: control.leftPadding + (control.horizontal ? 0 : (control.availableWidth - width) / 2)
        y: control.topPadding + (control.horizontal ? (control.availableHeight - height) / 2 : 0)
        implicitWidth: control.horizontal ? 200 : 4
        implicitHeight: control.horizontal ? 4 : 200
        width: control.horizontal ? control.availableWidth : implicitWidth
        height: control.horizontal ? implicitHeight : control.availableHeight
        capsule: true
        color: Theme.palette.pressedFill

        RoundedShape {
            y: control.horizontal ? 0 : control.visualPosition * parent.height
            width: control.horizontal ? control.position * parent.width : parent.width
            height: control.horizontal ? parent.height : control.position * parent.height
            capsule: true
            color: Theme.palette.accent
        }
    }
}
