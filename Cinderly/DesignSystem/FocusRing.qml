import QtQuick
import Cinderly.Theme

// The keyboard focus ring around a control, just outside its shape.
RoundedShape {
    property bool shown: false
    property real ringRadius: 0

    anchors.fill: parent
    anchors.margins: -3
    radius: ringRadius + 3
    strokeWidth: 2
    strokeColor: Theme.palette.info
    visible: shown
    objectName: "focusRing"
}
