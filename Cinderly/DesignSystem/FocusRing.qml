import QtQuick
import Cinderly.Theme

// The keyboard focus ring around a control, just outside its shape; inside it for a row that
// stands flush against its neighbours, which would cover a ring outside.
RoundedShape {
    property bool shown: false
    property real ringRadius: 0
    property bool inside: false

    anchors.fill: parent
    anchors.margins: inside ? 1 : -3
    radius: inside ? Math.max(0, ringRadius - 1) : ringRadius + 3
    strokeWidth: 2
    strokeColor: Theme.palette.info
    visible: shown
    objectName: "focusRing"
}
