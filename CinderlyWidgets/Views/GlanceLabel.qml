import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A button's label: its symbol, then its title.
Row {
    id: label

    property string title
    property string symbol
    property font font: Theme.fonts.fixed(12, Font.DemiBold)
    property color color: Theme.palette.ink
    property int iconScale: SymbolScale.Small
    // The width the label may take; a longer title is cut at its end. Negative: its natural width.
    property real availableWidth: -1
    // Its width with the whole title.
    readonly property real naturalWidth: icon.width + spacing + titleText.implicitWidth

    spacing: 5

    Symbol {
        id: icon
        name: label.symbol
        size: label.font.pixelSize
        symbolScale: label.iconScale
        color: label.color
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        id: titleText
        width: label.availableWidth < 0 ? implicitWidth
                                        : Math.max(0, Math.min(implicitWidth, label.availableWidth - icon.width - label.spacing))
        elide: Text.ElideRight
        text: label.title
        textFormat: Text.PlainText
        font: label.font
        color: label.color
        maximumLineCount: 1
        anchors.verticalCenter: parent.verticalCenter
    }
}
