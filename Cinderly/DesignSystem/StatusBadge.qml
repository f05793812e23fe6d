import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A coloured capsule with a symbol and a word that tells how something stands. It keeps its ideal
// size: it never wraps or stretches, so a row that holds one at the large text size must make room
// for it. Its word and symbol grow with the user's text size; a view whose texts keep their sizes
// (the menu bar's panel) gives it a fixed `font`. A model gives the look of a smoker's state
// (`look`); label, symbol and tone can also be given one by one.
Item {
    id: badge

    property statusBadgeLook look
    property string label: look.label
    property string symbol: look.symbol
    property int tone: look.tone
    property bool compact: false
    property font font: Theme.fonts.sized(compact ? 11 : 12, Font.DemiBold)

    readonly property bool quiet: tone === StatusTone.Quiet
    readonly property color foreground: Theme.palette.toneForeground(tone)
    readonly property real leadingPadding: quiet ? 0 : (compact ? 7 : 8)
    readonly property real trailingPadding: quiet ? 0 : (compact ? 8 : 10)
    // Alarm badges take their own edge in the dark; others an edge when contrast is increased.
    readonly property real edgeWidth: tone === StatusTone.Alarm ? (Theme.dark ? 1 : 0)
                                                               : (Theme.increasedContrast && !quiet ? 1.5 : 0)

    readonly property real spacing: compact ? 4 : 5
    readonly property real symbolWidth: symbol.length > 0 ? badgeSymbol.implicitWidth + spacing : 0

    implicitWidth: leadingPadding + symbolWidth + badgeLabel.implicitWidth + trailingPadding
    implicitHeight: Math.max(compact ? 20 : 22, badgeLabel.implicitHeight, badgeSymbol.visible ? badgeSymbol.implicitHeight : 0)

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

    // Anchors inside the capsule: a badge given less than its ideal width (a row that has no more
    // to give at the large text size) cuts its word short rather than drawing past its edge.
    Symbol {
        id: badgeSymbol
        visible: badge.symbol.length > 0
        x: badge.leadingPadding
        anchors.verticalCenter: parent.verticalCenter
        name: badge.symbol
        size: badgeLabel.font.pixelSize
        symbolScale: SymbolScale.Small
        color: badge.foreground
    }
    Text {
        id: badgeLabel
        objectName: "badgeLabel"
        x: badge.leadingPadding + badge.symbolWidth
        width: Math.max(0, Math.min(implicitWidth, badge.width - x - badge.trailingPadding))
        anchors.verticalCenter: parent.verticalCenter
        text: badge.label
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font: badge.font
        color: badge.foreground
    }
}
