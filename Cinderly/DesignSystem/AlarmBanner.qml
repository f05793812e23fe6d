import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme

// A banner on the alarm colour that says something needs the user now.
Item {
    id: banner

    property string title
    // Empty means none.
    property string message
    property string symbol
    // Shows the close button, which asks to close through closeRequested().
    property bool closable: false
    // The banner sits inside a card.
    property bool inCard: false

    signal closeRequested()

    implicitWidth: content.implicitWidth + 24
    implicitHeight: content.implicitHeight + 24

    Accessible.role: Accessible.Heading
    Accessible.name: message.length > 0 ? title + ", " + message : title

    RoundedShape {
        objectName: "bannerShape"
        anchors.fill: parent
        radius: Theme.radius.banner
        color: Theme.palette.alarm
        strokeWidth: banner.inCard || Theme.dark ? 1 : 0
        strokeColor: Theme.palette.alarmStroke
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Theme.spacing.large
        spacing: Theme.spacing.regular

        Symbol {
            Layout.alignment: Qt.AlignTop
            name: banner.symbol
            size: Theme.fonts.scaled(13, TextStyle.Headline)
            color: Theme.palette.onAlarm
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: Theme.spacing.xxsmall

            StyledText {
                objectName: "bannerTitle"
                Layout.fillWidth: true
                text: banner.title
                textStyle: TextStyle.Headline
                color: Theme.palette.onAlarm
                wrapMode: Text.Wrap
            }
            StyledText {
                objectName: "bannerMessage"
                Layout.fillWidth: true
                visible: banner.message.length > 0
                text: banner.message
                textStyle: TextStyle.Subheadline
                color: Theme.palette.withOpacity(Theme.palette.onAlarm, 0.9)
                wrapMode: Text.Wrap
            }
        }
        IconButton {
            objectName: "closeButton"
            Layout.alignment: Qt.AlignTop
            visible: banner.closable
            symbol: "xmark"
            symbolSize: Theme.fonts.scaled(10, TextStyle.Footnote)
            color: Theme.palette.onAlarm
            Accessible.name: "Close"
            onClicked: banner.closeRequested()
        }
    }
}
