import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.ServePlanning

// A sentence that says what went wrong, with the warning symbol, in the warning colour.
RowLayout {
    id: line

    property string text

    spacing: Theme.spacing.small
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Symbol {
        Layout.alignment: Qt.AlignTop
        name: "exclamationmark.triangle"
        size: message.font.pixelSize
        color: SheetColors.warning
    }
    Text {
        id: message
        objectName: "problemText"
        Layout.fillWidth: true
        text: line.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.fonts.sized(12)
        color: SheetColors.warning
    }
}
