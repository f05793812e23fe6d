import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme

// A scrolling page with a picture or a symbol, a title, an optional message and content below,
// in a centred column at most 520 points wide.
ScrollView {
    id: page

    property string symbol
    // A picture of the asset catalogue; it wins over the symbol when the catalogue has it.
    property string art
    property string title
    property string message
    default property alias content: contentHolder.data

    readonly property bool showsArt: art.length > 0 && artPicture.available
    readonly property bool showsSymbol: !showsArt && symbol.length > 0

    contentWidth: availableWidth
    background: EmberBackground {
        glow: true
    }

    Item {
        width: page.availableWidth
        implicitHeight: column.implicitHeight + 32

        ColumnLayout {
            id: column
            objectName: "pageColumn"
            width: Math.min(520, parent.width)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 0

            AssetPicture {
                id: artPicture
                objectName: "pageArt"
                visible: page.showsArt
                name: page.art
                dark: Theme.dark
                readonly property real fit: naturalSize.width > 0
                    ? Math.min(240 / naturalSize.width, 180 / naturalSize.height) : 0
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Theme.spacing.page
                Layout.preferredWidth: naturalSize.width * fit
                Layout.preferredHeight: naturalSize.height * fit
                Accessible.ignored: true
            }
            RoundedShape {
                objectName: "pageSymbolTile"
                visible: page.showsSymbol
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 36
                implicitWidth: Theme.iconBox.page
                implicitHeight: Theme.iconBox.page
                radius: Theme.radius.card
                color: Theme.palette.pressedFill
                Accessible.ignored: true

                Symbol {
                    anchors.centerIn: parent
                    name: page.symbol
                    size: 30
                    font.weight: Font.Medium
                }
            }
            Text {
                objectName: "pageTitle"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing.page
                Layout.rightMargin: Theme.spacing.page
                Layout.topMargin: 22
                horizontalAlignment: Text.AlignHCenter
                text: page.title
                textFormat: Text.PlainText
                font: Theme.fonts.emberNumeralLarge
                color: Theme.palette.ink
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: page.title
            }
            Text {
                objectName: "pageMessage"
                visible: page.message.length > 0
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing.page
                Layout.rightMargin: Theme.spacing.page
                Layout.topMargin: Theme.spacing.regular
                horizontalAlignment: Text.AlignHCenter
                text: page.message
                textFormat: Text.PlainText
                font: Theme.fonts.emberBody
                color: Theme.palette.inkSecondary
                wrapMode: Text.Wrap
            }
            Item {
                id: contentHolder
                objectName: "pageContent"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing.page
                Layout.rightMargin: Theme.spacing.page
                Layout.topMargin: Theme.spacing.section
                implicitHeight: childrenRect.height
            }
        }
    }
}
