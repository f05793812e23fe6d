import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Cinderly.DesignSystem
import Cinderly.Theme

// A banner in a tone that tells something worth knowing, with an optional action.
Item {
    id: banner

    property string title
    // Empty means none.
    property string message
    property string symbol
    property int tone: StatusTone.Info
    property string actionTitle
    // Whether the caller handles actionTriggered(); the button shows only with a title and this.
    property bool hasAction: false
    signal actionTriggered()

    readonly property bool showsAction: actionTitle.length > 0 && hasAction

    implicitWidth: content.implicitWidth + 24
    implicitHeight: content.implicitHeight + 24

    Accessible.role: Accessible.StaticText
    Accessible.name: message.length > 0 ? title + ", " + message : title

    RoundedShape {
        objectName: "bannerShape"
        anchors.fill: parent
        radius: Theme.radius.banner
        color: banner.tone === StatusTone.Neutral ? Theme.palette.subtleFill : Theme.palette.toneFill(banner.tone)
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Theme.spacing.large
        spacing: Theme.spacing.regular

        Symbol {
            objectName: "bannerSymbol"
            Layout.alignment: Qt.AlignTop
            name: banner.symbol
            size: Theme.fonts.scaled(13, TextStyle.Body)
            color: banner.tone === StatusTone.Neutral ? Theme.palette.platformSecondary : Theme.palette.toneForeground(banner.tone)
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: Theme.spacing.xxsmall

            StyledText {
                objectName: "bannerTitle"
                Layout.fillWidth: true
                text: banner.title
                textStyle: TextStyle.Subheadline
                weight: Font.DemiBold
                color: banner.tone === StatusTone.Alarm ? Theme.palette.onAlarm : Theme.palette.ink
                wrapMode: Text.Wrap
            }
            StyledText {
                objectName: "bannerMessage"
                Layout.fillWidth: true
                visible: banner.message.length > 0
                text: banner.message
                textStyle: TextStyle.Footnote
                color: Theme.palette.platformSecondary
                wrapMode: Text.Wrap
            }
        }
        T.AbstractButton {
            id: actionButton
            objectName: "actionButton"
            Layout.alignment: Qt.AlignTop
            visible: banner.showsAction
            focusPolicy: Qt.StrongFocus
            implicitWidth: actionLabel.implicitWidth
            implicitHeight: actionLabel.implicitHeight
            Accessible.role: Accessible.Button
            Accessible.name: banner.actionTitle
            onClicked: banner.actionTriggered()

            contentItem: StyledText {
                id: actionLabel
                text: banner.actionTitle
                textStyle: TextStyle.Subheadline
                weight: Font.DemiBold
            }
            background: Item {
                FocusRing {
                    shown: actionButton.visualFocus
                    ringRadius: Theme.radius.xsmall
                }
            }
        }
    }
}
