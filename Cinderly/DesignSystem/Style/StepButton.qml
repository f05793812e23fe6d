import QtQuick
import Cinderly.Theme

// One of a spin box's two buttons: a symbol on a fill that darkens under the pointer and when
// pressed.
RoundedShape {
    property string symbol
    property bool pressed: false
    property bool hovered: false

    implicitWidth: Theme.controlHeight.standard
    implicitHeight: Theme.controlHeight.standard
    radius: Theme.radius.field
    color: pressed || hovered ? Theme.palette.pressedFill : "transparent"

    Symbol {
        anchors.centerIn: parent
        name: parent.symbol
        size: Theme.fonts.text(TextStyle.Body).pixelSize
        font.bold: true
    }
}
