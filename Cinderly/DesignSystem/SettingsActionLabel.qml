import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme

// The label of an action row: a symbol, a title and an optional trailing symbol. Put it in a button;
// the whole row takes the clicks.
RowLayout {
    id: label

    property string title
    property string symbol
    property string trailingSymbol

    // A ".fill" symbol draws its inner mark in the surface colour on an ink shape.
    readonly property bool twoTone: symbol.endsWith(".fill")

    spacing: Theme.spacing.large
    Accessible.role: Accessible.StaticText
    Accessible.name: title

    Item {
        Layout.preferredWidth: Theme.iconBox.tile
        Layout.preferredHeight: leading.implicitHeight
        visible: label.symbol.length > 0

        // The icon font's filled glyphs cut their inner mark out of the shape: a disc of the
        // surface colour behind the glyph makes that mark show in the surface colour.
        RoundedShape {
            objectName: "twoToneBacking"
            visible: label.twoTone
            anchors.centerIn: parent
            width: 14
            height: 14
            capsule: true
            color: Theme.palette.raisedSurface
        }
        Symbol {
            id: leading
            objectName: "leadingSymbol"
            anchors.centerIn: parent
            name: label.symbol
            size: 22
            color: Theme.palette.ink
        }
    }
    Text {
        id: titleText
        objectName: "actionTitle"
        Layout.fillWidth: true
        text: label.title
        textFormat: Text.PlainText
        font: Theme.fonts.sized(13, Font.DemiBold)
        color: Theme.palette.ink
        wrapMode: Text.Wrap
    }
    Symbol {
        visible: label.trailingSymbol.length > 0
        name: label.trailingSymbol
        // In the title's font, as the title grows with the text size.
        size: titleText.font.pixelSize
        color: Theme.palette.ink
    }
}
