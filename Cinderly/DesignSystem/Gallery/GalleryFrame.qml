import QtQuick
import Cinderly.DesignSystem

// One page of the gallery on the page background, at the page's margins; as tall as the page.
Item {
    id: frame

    // The page's QML file in this module.
    property string pageFile
    readonly property QtObject page: loader.item

    implicitWidth: 1280
    implicitHeight: loader.implicitHeight + 2 * Theme.spacing.wide

    EmberBackground {
        anchors.fill: parent
        glow: true
    }
    Loader {
        id: loader
        objectName: "galleryPage"
        x: Theme.spacing.wide
        y: Theme.spacing.wide
        width: frame.width - 2 * Theme.spacing.wide
        source: frame.pageFile
    }
}
