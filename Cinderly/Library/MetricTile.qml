import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem

// One summary metric of a cook as a small card: its label with its symbol over the value, each on
// at most two lines; the value shrinks to 70 % before it is cut. As wide as it is given, at least
// 76 points high.
Item {
    id: tile

    // { label, value, symbol }.
    property var metric: ({ label: "", value: "", symbol: "" })

    objectName: "metricTile"
    implicitWidth: column.implicitWidth + 28
    implicitHeight: Math.max(76, column.implicitHeight + 28)
    Accessible.role: Accessible.StaticText
    Accessible.name: tile.metric.label + ", " + tile.metric.value

    EmberCardSurface {
        anchors.fill: parent
        radius: 18
    }
    ColumnLayout {
        id: column
        x: 14
        y: 14
        width: tile.width - 28
        spacing: 4
        EmberCap {
            objectName: "metricLabel"
            Layout.fillWidth: true
            text: tile.metric.label
            symbol: tile.metric.symbol
            maximumLineCount: 2
        }
        Text {
            objectName: "metricValue"
            Layout.fillWidth: true
            text: tile.metric.value
            textFormat: Text.PlainText
            font: Theme.fonts.rounded(TextStyle.Title3, Font.DemiBold)
            color: Theme.palette.ink
            wrapMode: Text.Wrap
            maximumLineCount: 2
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.round(font.pixelSize * 0.7)
            elide: Text.ElideRight
        }
    }
}
