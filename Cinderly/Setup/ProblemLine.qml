import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme

// A failure's sentence in the warning colour, with the warning symbol when asked; as wide as it
// is given, wrapping.
RowLayout {
    id: line

    property string text
    property bool showsSymbol: true
    property int textStyle: TextStyle.Caption2

    spacing: Theme.spacing.small

    Symbol {
        visible: line.showsSymbol
        Layout.alignment: Qt.AlignTop
        name: "exclamationmark.triangle"
        size: Theme.fonts.pixelSize(line.textStyle)
        color: Theme.palette.stale
    }
    StyledText {
        objectName: "problemText"
        Layout.fillWidth: true
        text: line.text
        textStyle: line.textStyle
        color: Theme.palette.stale
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
