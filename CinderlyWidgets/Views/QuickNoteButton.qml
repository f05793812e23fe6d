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
    implicitWidth: iconOnly ? buttonHeight : Math.ceil((face.item as GlanceLabel)?.naturalWidth ?? 0) + 20
    Accessible.role: Accessible.Button
    Accessible.name: mark.label ?? ""
    Accessible.onPressAction: control.clicked()

    RoundedShape {
        anchors.fill: parent
        capsule: true
        color: Glance.controlFill(Theme.dark)
        opacity: press.pressed ? 0.7 : 1
    }
    // The symbol alone, or the label; only the one shown is made.
    Loader {
        id: face
        anchors.centerIn: parent
        sourceComponent: control.iconOnly ? symbolOnly : withLabel
    }
    // A component reaches the button by id, which this qmllint cannot follow.
    // qmllint disable unqualified
    Component {
        id: symbolOnly
        Symbol {
            name: control.mark.symbol ?? ""
            size: 12
            color: Glance.ink(Theme.dark)
        }
    }
    Component {
        id: withLabel
        GlanceLabel {
            availableWidth: control.width - 20
            title: control.mark.label ?? ""
            symbol: control.mark.symbol ?? ""
            color: Glance.ink(Theme.dark)
        }
    }
    // qmllint enable unqualified
    // It takes the press, so the widget's own click (opening the smoker) does not follow.
    MouseArea {
        id: press
        anchors.fill: parent
        onClicked: control.clicked()
    }
}
