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
        // The window is fixed in pixels, so its text keeps the widget's own sizes.
        font: Theme.fonts.fixed(13, Font.DemiBold, true)
        color: Glance.ink(Theme.dark)
        wrapMode: Text.Wrap
    }
    StyledText {
        objectName: "messageText"
        Layout.fillWidth: true
        text: message.message
        font: Theme.fonts.fixed(10, Font.Normal)
        color: Glance.inkSecondary(Theme.dark)
        wrapMode: Text.Wrap
    }
}
