import QtQuick
import Cinderly.DesignSystem

// A legend swatch beside a cap: the label of a reading in its series colour.
Row {
    id: swatchCap

    property color swatchColor
    property string text
    // As EmberCap's: how much the reading it labels has grown.
    property real labelGrowth: 1

    spacing: 6

    EmberSwatch {
        anchors.verticalCenter: parent.verticalCenter
        color: swatchCap.swatchColor
    }
    EmberCap {
        anchors.verticalCenter: parent.verticalCenter
        text: swatchCap.text
        font: Theme.fonts.fixed(10, Font.DemiBold)
        labelGrowth: swatchCap.labelGrowth
    }
}
