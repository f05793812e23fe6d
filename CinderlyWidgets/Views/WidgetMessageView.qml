import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Widgets

// What a widget shows without a smoker: a flame, a title and a line on what to do.
ColumnLayout {
    id: message

    property string title
    property string message

    spacing: 6

    Symbol {
        Layout.alignment: Qt.AlignLeft
        name: "flame"
        size: 18
        color: Glance.inkSecondary(Theme.dark)
    }
    Item {
        Layout.fillHeight: true
    }
    StyledText {
        objectName: "messageTitle"
        Layout.fillWidth: true
        text: message.title
        textStyle: TextStyle.Headline
        rounded: true
        color: Glance.ink(Theme.dark)
        wrapMode: Text.Wrap
    }
    StyledText {
        objectName: "messageText"
        Layout.fillWidth: true
        text: message.message
        textStyle: TextStyle.Caption
        color: Glance.inkSecondary(Theme.dark)
        wrapMode: Text.Wrap
    }
}
