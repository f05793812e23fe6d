import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// How far something has got: the part done in the accent colour on a quiet track; without a known
// end a short bar moves along the track (and stands still when motion is reduced).
T.ProgressBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    contentItem: Item {
        implicitWidth: 200
        implicitHeight: 6
        clip: control.indeterminate

        RoundedShape {
            objectName: "progressFill"
            width: control.indeterminate ? parent.width / 3 : control.position * parent.width
            height: parent.height
            capsule: true
            color: Theme.palette.accent

            XAnimator on x {
                running: control.indeterminate && control.visible && !Theme.reduceMotion
                from: -control.availableWidth / 3
                to: control.availableWidth
                duration: 1400
                loops: Animation.Infinite
            }
        }
    }

    background: RoundedShape {
        implicitWidth: 200
        implicitHeight: 6
        y: (control.height - height) / 2
        height: 6
        capsule: true
        color: Theme.palette.pressedFill
    }
}
