import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A device's key: a short line in the pattern of its series number.
SwatchPainter {
    property int position: 0

    devicePosition: Math.max(0, position)
    implicitWidth: 14
    implicitHeight: 4
    Accessible.ignored: true
}
