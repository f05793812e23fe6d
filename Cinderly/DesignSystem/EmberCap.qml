import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A small upper-case label with an optional symbol.
Row {
    id: cap

    property string text
    property string symbol
    property color color: Theme.palette.inkSecondary
    property font font: Theme.fonts.emberCaptionStrong

    spacing: Theme.spacing.small

    Symbol {
        visible: cap.symbol.length > 0
        name: cap.symbol
        size: cap.font.pixelSize
        symbolScale: SymbolScale.Small
        color: cap.color
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        id: capText
        objectName: "capText"
        text: EmberFormat.upperCased(cap.text)
        textFormat: Text.PlainText
        font.family: cap.font.family
        font.pixelSize: cap.font.pixelSize
        font.weight: cap.font.weight
        font.letterSpacing: 0.7
        color: cap.color
        maximumLineCount: Theme.accessibilitySize ? 3 : 1
        wrapMode: Theme.accessibilitySize ? Text.Wrap : Text.NoWrap
        width: Theme.accessibilitySize && cap.width > 0 ? Math.min(implicitWidth, cap.width) : implicitWidth
        anchors.verticalCenter: parent.verticalCenter
    }
}
