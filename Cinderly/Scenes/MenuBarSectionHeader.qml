import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem

// A hairline over a small heading that starts a section of the tray's popup.
ColumnLayout {
    property string title

    spacing: 0

    Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacing.xsmall
        Layout.rightMargin: Theme.spacing.xsmall
        implicitHeight: 1
        color: Theme.palette.hairline
    }
    Text {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacing.xsmall
        Layout.rightMargin: Theme.spacing.xsmall
        Layout.topMargin: Theme.spacing.regular
        Layout.bottomMargin: Theme.spacing.xsmall
        text: parent.title
        textFormat: Text.PlainText
        font: Theme.fonts.fixed(11, Font.DemiBold)
        color: Theme.palette.inkSecondary
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
