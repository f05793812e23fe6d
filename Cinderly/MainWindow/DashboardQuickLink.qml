import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.MainWindow

// One of the dashboard's three quick links: a card with a symbol, how many smokes and what they are.
Button {
    id: link

    required property DashboardLayout layout
    property string title
    property string symbol
    property int count: 0

    Look.variant: Look.Card
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Layout.minimumWidth: Theme.spacing.regular
    Accessible.name: DashboardText.quickLinkLabel(count, title)
    Accessible.description: "Shows these smokes"

    contentItem: ColumnLayout {
        spacing: Theme.spacing.xlarge

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: link.layout.quickLinkPadding
            Layout.leftMargin: link.layout.quickLinkPadding
            Layout.rightMargin: link.layout.quickLinkPadding

            Symbol {
                name: link.symbol
                font.pixelSize: Theme.fonts.sized(MainWindowMetrics.quickLinkSymbolSize).pixelSize
                color: Theme.palette.inkSecondary
            }
            Item {
                Layout.fillWidth: true
            }
            Symbol {
                name: "arrow.up.right"
                font.pixelSize: Theme.fonts.sized(MainWindowMetrics.quickLinkArrowSize).pixelSize
                color: Theme.palette.inkTertiary
            }
        }
        Text {
            objectName: "quickLinkCount"
            Layout.leftMargin: link.layout.quickLinkPadding
            Layout.rightMargin: link.layout.quickLinkPadding
            text: DashboardText.count(link.count)
            textFormat: Text.PlainText
            font: Theme.fonts.numeral(link.layout.quickLinkNumeralSize, Font.DemiBold, TextStyle.LargeTitle)
            color: Theme.palette.ink
        }
        StyledText {
            objectName: "quickLinkTitle"
            Layout.fillWidth: true
            Layout.leftMargin: link.layout.quickLinkPadding
            Layout.rightMargin: link.layout.quickLinkPadding
            Layout.bottomMargin: link.layout.quickLinkPadding
            text: link.title
            textStyle: link.layout.quickLinkCaptionStyle
            color: Theme.palette.inkSecondary
            wrapMode: Text.Wrap
        }
    }
}
