import QtQuick
import QtQuick.Controls
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Widgets

// A quick note of one preset on a capsule: its symbol alone, or its symbol and label.
Button {
    id: control

    // {kind, label, symbol}
    required property var mark
    property bool iconOnly: false
    property real buttonHeight: 26

    implicitHeight: buttonHeight
    implicitWidth: iconOnly ? buttonHeight : Math.ceil(label.naturalWidth) + 20
    padding: 0
    focusPolicy: Qt.NoFocus
    Accessible.name: mark.label ?? ""

    background: RoundedShape {
        capsule: true
        color: Glance.controlFill(Theme.dark)
        opacity: control.down ? 0.7 : 1
    }
    contentItem: Item {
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
    }
}
