import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Widgets

// A small upper-case caption, after a swatch of its line's colour when it has one.
Row {
    id: cap

    property string text
    // Transparent for no swatch.
    property color swatchColor: "transparent"
    property real size: 10.5

    spacing: 5

    GlanceSwatch {
        objectName: "capSwatch"
        visible: cap.swatchColor.a > 0
        color: cap.swatchColor
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        objectName: "capText"
        text: EmberFormat.upperCased(cap.text)
        textFormat: Text.PlainText
        font: Theme.fonts.tracked(Theme.fonts.fixed(cap.size, Font.DemiBold), 0.7)
        color: Glance.inkSecondary(Theme.dark)
        maximumLineCount: 1
    }
}
