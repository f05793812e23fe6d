import QtQuick
import QtQuick.Templates as T
import Cinderly.DesignSystem
import Cinderly.Theme

// A sheet of the support screens on the page background with its glow, its one content item
// laid out across it. Buttons inside take the plain look unless the support views give them
// another.
T.Control {
    id: sheet

    default property Item content
    readonly property color tint: Theme.palette.formTint

    contentItem: content
    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight

    background: EmberBackground {
        glow: true
    }
}
