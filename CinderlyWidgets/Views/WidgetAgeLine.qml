import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Widgets

// How old the reading is, or that nothing records.
RowLayout {
    id: age

    required property widgetFace face

    spacing: Theme.spacing.xsmall

    Symbol {
        visible: age.face.ageSymbol.length > 0
        name: age.face.ageSymbol
        size: Theme.fonts.text(TextStyle.Caption2).pixelSize
        color: Glance.inkSecondary(Theme.dark)
    }
    StyledText {
        objectName: "ageText"
        Layout.fillWidth: true
        text: age.face.ageText
        textStyle: TextStyle.Caption2
        color: Glance.inkSecondary(Theme.dark)
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
