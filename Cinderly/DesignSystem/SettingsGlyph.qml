import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A small square symbol tile at the start of a settings row; its sizes do not follow the text size.
Item {
    id: glyph

    property string symbol
    // The bare symbol, without its tile.
    property bool plain: false

    implicitWidth: Theme.iconBox.tile
    implicitHeight: Theme.iconBox.tile
    Accessible.ignored: true

    RoundedShape {
        objectName: "glyphTile"
        anchors.fill: parent
        visible: !glyph.plain
        radius: 7.28
        color: Theme.palette.pressedFill
    }
    Symbol {
        anchors.centerIn: parent
        name: glyph.symbol
        size: 12.22
        font.weight: Font.Medium
        color: Theme.palette.ink
    }
}
