import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Widgets

// A quick note of one preset on a capsule: its symbol alone, or its symbol and label. A plain
// pressable item rather than a control, so a widget's first frame does not load the controls.
Item {
    id: control

    // {kind, label, symbol}
    required property var mark
    property bool iconOnly: false
    property real buttonHeight: 26

    signal clicked()

    implicitHeight: buttonHeight
    implicitWidth: iconOnly ? buttonHeight : Math.ceil(label.naturalWidth) + 20
    Accessible.role: Accessible.Button
    Accessible.name: mark.label ?? ""
    Accessible.onPressAction: control.clicked()

    RoundedShape {
        anchors.fill: parent
        capsule: true
        color: Glance.controlFill(Theme.dark)
        opacity: press.pressed ? 0.7 : 1
    }
    Symbol {
        anchors.centerIn: parent
        visible: control.iconOnly
        name: control.mark.symbol ?? ""
        size: 12
        color: Glance.ink(Theme.dark)
    }
    GlanceLabel {
        id: label
        anchors.centerIn: parent
        visible: !control.iconOnly
        availableWidth: control.width - 20
        title: control.mark.label ?? ""
        symbol: control.mark.symbol ?? ""
        color: Glance.ink(Theme.dark)
    }
    // It takes the press, so the widget's own click (opening the smoker) does not follow.
    MouseArea {
        id: press
        anchors.fill: parent
        onClicked: control.clicked()
    }
}
