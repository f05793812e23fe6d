import QtQuick
import Cinderly.Theme

// A button's label as the Ember and Workspace styles set it: its symbol, then its title, 8 apart.
Row {
    id: label

    property string title
    property string symbol
    property font font: Theme.fonts.emberButton
    property color color: Theme.palette.ink
    property int horizontalAlignment: Text.AlignHCenter
    // Lines the title may wrap onto; one keeps it to a line.
    property int maximumLineCount: 1
    property real availableWidth: -1
    // How far the title may shrink to fit on its line; 1 keeps its size.
    property real minimumScale: 1

    readonly property real symbolWidth: symbolItem.visible ? symbolItem.implicitWidth + spacing : 0

    spacing: Theme.spacing.medium

    Symbol {
        id: symbolItem
        visible: label.symbol.length > 0
        name: label.symbol
        size: label.font.pixelSize
        color: label.color
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        id: titleItem
        objectName: "labelTitle"
        visible: label.title.length > 0
        text: label.title
        textFormat: Text.PlainText
        font: label.font
        color: label.color
        horizontalAlignment: label.horizontalAlignment
        maximumLineCount: label.maximumLineCount
        wrapMode: label.maximumLineCount > 1 ? Text.Wrap : Text.NoWrap
        elide: label.maximumLineCount > 1 ? Text.ElideNone : Text.ElideRight
        fontSizeMode: label.minimumScale < 1 ? Text.HorizontalFit : Text.FixedSize
        minimumPixelSize: Math.floor(label.font.pixelSize * label.minimumScale)
        width: label.availableWidth >= 0 ? Math.min(implicitWidth, Math.max(0, label.availableWidth - label.symbolWidth)) : implicitWidth
        anchors.verticalCenter: parent.verticalCenter
    }
}
