import QtQuick
import QtQuick.Templates as T
import Cinderly.DesignSystem
import Cinderly.Theme

// A plain button that is only a symbol in a 32-point square, all of which takes clicks.
T.AbstractButton {
    id: control

    property string symbol
    property real symbolSize: 11
    property color color: Theme.palette.ink

    implicitWidth: Theme.iconBox.button
    implicitHeight: Theme.iconBox.button
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button

    contentItem: Symbol {
        name: control.symbol
        size: control.symbolSize
        font.bold: true
        color: control.color
    }
    background: Item {
        FocusRing {
            shown: control.visualFocus
            ringRadius: Theme.radius.medium
        }
    }
}
