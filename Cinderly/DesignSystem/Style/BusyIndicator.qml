import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// Work going on: a ring of dots that turns while running; with motion reduced it stands still.
T.BusyIndicator {
    id: control

    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding

    padding: 0

    contentItem: Item {
        implicitWidth: 24
        implicitHeight: 24
        opacity: control.running ? 1 : 0

        Repeater {
            model: 8

            RoundedShape {
                required property int index
                readonly property real angle: index / 8 * 2 * Math.PI
                readonly property real dot: Math.max(2, parent.width / 8)

                x: (parent.width - width) / 2 + Math.sin(angle) * (parent.width - width) / 2
                y: (parent.height - height) / 2 - Math.cos(angle) * (parent.height - height) / 2
                width: dot
                height: dot
                capsule: true
                color: Theme.palette.inkSecondary
                opacity: 0.25 + 0.75 * index / 7
            }
        }
        RotationAnimator on rotation {
            running: control.running && control.visible && !Theme.reduceMotion
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
        }
    }
}
