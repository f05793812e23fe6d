import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// The thin bar of a list that scrolls without a scroll bar to drag (a long menu or pop-up list).
T.ScrollIndicator {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    padding: 2

    contentItem: RoundedShape {
        implicitWidth: 4
        implicitHeight: 4
        capsule: true
        color: Theme.palette.withOpacity(Theme.palette.inkSecondary, 0.55)
        visible: control.size < 1
        opacity: control.active ? 1 : 0

        Behavior on opacity {
            enabled: !Theme.reduceMotion
            NumberAnimation { duration: 250 }
        }
    }
}
