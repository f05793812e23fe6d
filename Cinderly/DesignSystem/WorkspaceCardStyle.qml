import QtQuick
import QtQuick.Templates as T
import Cinderly.DesignSystem

// A whole card that acts as a button. The card adds no padding: its content brings its layout.
T.Button {
    id: control

    padding: 0
    implicitWidth: contentItem ? contentItem.implicitWidth : 0
    implicitHeight: contentItem ? contentItem.implicitHeight : 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    containmentMask: shape
    opacity: !enabled ? 0.4 : (down ? 0.8 : 1)

    background: RoundedShape {
        id: shape
        objectName: "cardShape"
        radius: 20
        color: Theme.palette.cardSurface
        strokeWidth: 1
        strokeColor: control.hovered ? Theme.palette.withOpacity(Theme.palette.inkSecondary, 0.6) : Theme.palette.cardStroke

        FocusRing {
            shown: control.visualFocus
            ringRadius: 20
        }
    }
}
