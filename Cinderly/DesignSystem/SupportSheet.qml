import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A sheet of the support screens on the page background with its glow. Buttons inside take the
// plain Workspace look unless the support views give them another.
Item {
    id: sheet

    default property alias content: holder.data
    readonly property color tint: Theme.palette.formTint

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    EmberBackground {
        anchors.fill: parent
        glow: true
    }
    Item {
        id: holder
        anchors.fill: parent
    }
}
