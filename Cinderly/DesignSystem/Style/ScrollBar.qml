import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A thin capsule that shows while the content moves or the pointer is over it, and fades after.
T.ScrollBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    padding: 3
    minimumSize: orientation === Qt.Horizontal ? height / width : width / height
    visible: policy !== T.ScrollBar.AlwaysOff && size < 1
    hoverEnabled: true

    contentItem: RoundedShape {
        objectName: "scrollThumb"
        implicitWidth: control.hovered || control.pressed ? 8 : 6
        implicitHeight: implicitWidth
        capsule: true
        color: Theme.palette.withOpacity(Theme.palette.inkSecondary, control.pressed ? 0.8 : 0.55)
        opacity: control.policy === T.ScrollBar.AlwaysOn || control.active ? 1 : 0

        Behavior on opacity {
            enabled: !Theme.reduceMotion
            NumberAnimation { duration: 250 }
        }
    }
}
