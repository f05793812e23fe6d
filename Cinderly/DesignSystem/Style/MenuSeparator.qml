import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A hairline between groups of a menu's items.
T.MenuSeparator {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    padding: Theme.spacing.small
    leftPadding: Theme.spacing.regular
    rightPadding: Theme.spacing.regular

    // As wide as the menu, which sets its width.
    contentItem: Rectangle {
        implicitHeight: 1
        color: Theme.palette.hairline
    }
}
