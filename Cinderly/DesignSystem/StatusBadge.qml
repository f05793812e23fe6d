import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A coloured capsule with a symbol and a word that tells how something stands. It keeps its ideal
// size: it never wraps or stretches. A model gives the look of a smoker's state (`look`); label,
// symbol and tone can also be given one by one.
Item {
    id: badge

    property statusBadgeLook look
    property string label: look.label
    property string symbol: look.symbol
    property int tone: look.tone
    property bool compact: false

    readonly property bool quiet: tone === StatusTone.Quiet
    readonly property color foreground: Theme.palette.toneForeground(tone)
    readonly property real leadingPadding: quiet ? 0 : (compact ? 7 : 8)
    readonly property real trailingPadding: quiet ? 0 : (compact ? 8 : 10)
    // Alarm badges take their own edge in the dark; others an edge when contrast is increased.
    readonly property real edgeWidth: tone === StatusTone.Alarm ? (Theme.dark ? 1 : 0)
                                                               : (Theme.increasedContrast && !quiet ? 1.5 : 0)

    implicitWidth: leadingPadding + row.implicitWidth + trailingPadding
    implicitHeight: Math.max(compact ? 20 : 22, row.implicitHeight)

    Accessible.role: Accessible.StaticText
    Accessible.name: label

    RoundedShape {
        objectName: "badgeCapsule"
        anchors.fill: parent
        capsule: true
        visible: !badge.quiet
        color: Theme.palette.toneFill(badge.tone)
        strokeWidth: badge.edgeWidth
        strokeColor: badge.tone === StatusTone.Alarm ? Theme.palette.alarmStroke : Theme.palette.highContrastStroke
    }

    Row {
        id: row
        x: badge.leadingPadding
        anchors.verticalCenter: parent.verticalCenter
        spacing: badge.compact ? 4 : 5

        Symbol {
            name: badge.symbol
            size: badgeLabel.font.pixelSize
            symbolScale: SymbolScale.Small
            color: badge.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: badgeLabel
            objectName: "badgeLabel"
            text: badge.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            font: Theme.fonts.fixed(badge.compact ? 11 : 12, Font.DemiBold)
            color: badge.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
