import QtQuick
import QtQuick.Controls
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Widgets

// A round button with a symbol on the widget's control fill.
Button {
    id: control

    property string symbol
    property real diameter: 26

    implicitWidth: diameter
    implicitHeight: diameter
    padding: 0
    focusPolicy: Qt.NoFocus

    background: Rectangle {
        radius: width / 2
        color: Glance.controlFill(Theme.dark)
        opacity: control.down ? 0.7 : 1
    }
    contentItem: Symbol {
        name: control.symbol
        size: control.diameter * 0.45
        color: Glance.ink(Theme.dark)
    }
}
