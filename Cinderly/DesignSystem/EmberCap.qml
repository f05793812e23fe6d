import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A small upper-case label with an optional symbol. `font` is a fixed size (an Ember font or
// `Theme.fonts.fixed`); the cap grows it with the user's text size, so callers never pass a font
// that grows already.
Row {
    id: cap

    property string text
    property string symbol
    property color color: Theme.palette.inkSecondary
    property font font: Theme.fonts.emberCaptionStrong
    readonly property font shownFont: Theme.fonts.grown(cap.font)

    spacing: Theme.spacing.small

    Symbol {
        visible: cap.symbol.length > 0
        name: cap.symbol
        size: cap.shownFont.pixelSize
        symbolScale: SymbolScale.Small
        color: cap.color
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        id: capText
        objectName: "capText"
        text: EmberFormat.upperCased(cap.text)
        textFormat: Text.PlainText
        font.family: cap.shownFont.family
        font.pixelSize: cap.shownFont.pixelSize
        font.weight: cap.shownFont.weight
        font.letterSpacing: 0.7
        color: cap.color
        maximumLineCount: Theme.accessibilitySize ? 3 : 1
        wrapMode: Theme.accessibilitySize ? Text.Wrap : Text.NoWrap
        // What is left beside the symbol.
        width: Theme.accessibilitySize && cap.width > 0 ? Math.max(0, Math.min(implicitWidth, cap.width - x)) : implicitWidth
        anchors.verticalCenter: parent.verticalCenter
    }
}
