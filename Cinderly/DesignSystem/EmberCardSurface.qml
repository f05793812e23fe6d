import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// The Ember card surface behind content: lifted by soft shadows in the light appearance, edged by a
// fading top rim in the dark one. Put it behind a view, filling it; the shadows reach outside.
Item {
    property real radius: Theme.radius.card

    CardSurface {
        objectName: "surfacePainter"
        anchors.fill: parent
        anchors.margins: -margin
        radius: parent.radius
        dark: Theme.dark
    }
}
