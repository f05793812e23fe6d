import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A capsule with a symbol and a word in a tone's colours. It keeps its ideal size.
Item {
    id: badge

    property string text
    property string symbol
    property int tone: StatusTone.Neutral
    property real size: 10

    readonly property bool quiet: tone === StatusTone.Quiet
    readonly property color ink: Theme.palette.toneForeground(tone)

    implicitWidth: 6 + row.implicitWidth + 7
    implicitHeight: Math.max(size * 1.8, row.implicitHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    RoundedShape {
        objectName: "badgeCapsule"
        anchors.fill: parent
        capsule: true
        visible: !badge.quiet
        color: Theme.palette.toneFill(badge.tone)
    }
    Row {
        id: row
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Symbol {
            name: badge.symbol
            size: badge.size
            symbolScale: SymbolScale.Small
            color: badge.ink
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "badgeText"
            text: badge.text
            textFormat: Text.PlainText
            maximumLineCount: 1
            font: Theme.fonts.fixed(badge.size, Font.DemiBold)
            color: badge.ink
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
