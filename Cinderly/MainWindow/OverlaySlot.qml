import QtQuick
import Cinderly.DesignSystem

// A place over the window's content for something the store presents for a while (a toast, an
// alert): it moves in from its edge with a fade while `value` is present, and out again keeping the
// last value it showed (`shown`) until it has gone.
Item {
    id: slot

    property var value
    // The edge it enters from: the bottom, else the top.
    property bool fromBottom: true
    readonly property bool present: value !== undefined && value !== null
    property var shown

    default property alias content: holder.data

    // Sized by what it shows, which fills the width it is given.
    readonly property Item shownItem: holder.children.length > 0 ? holder.children[0] : null
    implicitWidth: shownItem ? shownItem.implicitWidth : 0
    implicitHeight: shownItem ? shownItem.implicitHeight : 0
    height: implicitHeight
    visible: present || leaving.running
    opacity: present ? 1 : 0
    z: 1

    onValueChanged: if (value !== undefined && value !== null) shown = value

    Behavior on opacity {
        NumberAnimation {
            id: leaving
            duration: Theme.reduceMotion ? 0 : 300
            easing.type: Easing.OutCubic
        }
    }

    Item {
        id: holder
        width: slot.width
        height: slot.height
        // Off the edge while absent.
        y: slot.present ? 0 : (slot.fromBottom ? slot.height : -slot.height)

        Behavior on y {
            NumberAnimation {
                duration: Theme.reduceMotion ? 0 : 300
                easing.type: Easing.OutCubic
            }
        }
    }
}
