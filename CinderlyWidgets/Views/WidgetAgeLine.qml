import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Widgets

// How old the reading is, or that nothing records.
RowLayout {
    id: age

    required property SmokerFace face

    spacing: Theme.spacing.xsmall

    Symbol {
        visible: age.face.ageSymbol.length > 0
        name: age.face.ageSymbol
        size: Theme.fonts.fixed(10).pixelSize
        color: Glance.inkSecondary(Theme.dark)
    }
    StyledText {
        objectName: "ageText"
        Layout.fillWidth: true
        text: age.face.ageText
        // The window is fixed in pixels, so its text keeps the widget's own sizes.
        font: Theme.fonts.fixed(10, Font.Normal)
        color: Glance.inkSecondary(Theme.dark)
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
