import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// Three quick notes that land on the card's smoke with one click; they share the row's width.
RowLayout {
    id: chips

    signal mark(string preset)

    spacing: Theme.spacing.small

    MenuBarMarkChip {
        preset: "spritzed"
        text: "Spritzed"
        symbol: "drop"
        onClicked: chips.mark(preset)
    }
    MenuBarMarkChip {
        preset: "wrapped"
        text: "Wrapped"
        symbol: "shippingbox"
        onClicked: chips.mark(preset)
    }
    MenuBarMarkChip {
        preset: "pulled"
        text: "Pulled"
        symbol: "hand.raised"
        onClicked: chips.mark(preset)
    }
}
