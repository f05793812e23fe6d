import QtQuick
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Scenes

// About Cinderly: the mark, name and version, and the credits as plain text.
Window {
    id: window

    property string value

    objectName: "about"
    title: "About Cinderly"
    width: 380
    height: column.implicitHeight + 2 * Theme.spacing.page
    minimumWidth: 320
    color: Theme.palette.windowBackground

    WindowCloseKeys {}

    ColumnLayout {
        id: column
        x: Theme.spacing.page
        y: Theme.spacing.page
        width: parent.width - 2 * Theme.spacing.page
        spacing: Theme.spacing.medium

        EmberAppMark {
            Layout.alignment: Qt.AlignHCenter
            size: 64
        }
        StyledText {
            Layout.alignment: Qt.AlignHCenter
            text: "Cinderly"
            textStyle: TextStyle.Title2
            weight: Font.Bold
            rounded: true
        }
        StyledText {
            objectName: "version"
            Layout.alignment: Qt.AlignHCenter
            text: AboutCredits.version
            textStyle: TextStyle.Footnote
            color: Theme.palette.inkSecondary
        }
        LayoutRepeater {
            model: AboutCredits.paragraphs
            delegate: Text {
                required property string modelData
                required property int index

                objectName: "credit" + index
                Layout.fillWidth: true
                Layout.topMargin: index === 0 ? Theme.spacing.large : 0
                text: modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: Theme.fonts.fixed(index === 2 ? 10 : 11)
                color: index === 2 ? Theme.palette.inkSecondary : Theme.palette.ink
            }
        }
    }
}
