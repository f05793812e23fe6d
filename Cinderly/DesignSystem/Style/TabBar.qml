import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A segmented picker: its buttons share the row's width on a quiet rounded frame; the current one
// stands on the accent fill.
T.TabBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)

    padding: Theme.spacing.xsmall
    spacing: Theme.spacing.xsmall

    contentItem: ListView {
        model: control.contentModel
        currentIndex: control.currentIndex
        spacing: control.spacing
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.AutoFlickIfNeeded
        snapMode: ListView.SnapToItem
        highlightMoveDuration: 0
    }

    background: RoundedShape {
        radius: Theme.radius.banner
        color: Theme.palette.subtleFill
    }
}
