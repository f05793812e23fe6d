import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Widgets

// A round button with a symbol on the widget's control fill. A plain pressable item rather than a
// control, so a widget's first frame does not load the controls.
Item {
    id: control

    property string symbol
    property real diameter: 26

    signal clicked()

    implicitWidth: diameter
    implicitHeight: diameter
    Accessible.role: Accessible.Button
    Accessible.onPressAction: control.clicked()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Glance.controlFill(Theme.dark)
        opacity: press.pressed ? 0.7 : 1
    }
    Symbol {
        anchors.centerIn: parent
        name: control.symbol
        size: control.diameter * 0.45
        color: Glance.ink(Theme.dark)
    }
    // It takes the press, so the widget's own click (opening the smoker) does not follow.
    MouseArea {
        id: press
        anchors.fill: parent
        onClicked: control.clicked()
    }
}
