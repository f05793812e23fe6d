import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// A capsule to choose one of a few: filled with the accent when selected, where it may show a
// check mark in place of its symbol.
AbstractButton {
    id: chip

    property string title
    property string symbol
    property string detail
    property bool selected: false
    property bool showsCheck: false

    readonly property color foreground: selected ? Theme.palette.onAccent : Theme.palette.ink

    implicitWidth: row.implicitWidth + 2 * Theme.spacing.xlarge
    implicitHeight: Math.max(row.implicitHeight + Theme.spacing.small, Theme.controlHeight.small)
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: selected

    background: Rectangle {
        radius: height / 2
        color: chip.selected ? Theme.palette.accent : Theme.palette.subtleFill

        FocusRing {
            shown: chip.visualFocus
            ringRadius: chip.height / 2
        }
    }
    contentItem: Item {
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: Theme.spacing.small
            Symbol {
                objectName: "chipSymbol"
                // No taller than the title's line: a check mark that comes with the selection
                // leaves the chip as high as its neighbours.
                Layout.maximumHeight: titleText.implicitHeight
                visible: (chip.selected && chip.showsCheck) || chip.symbol.length > 0
                name: chip.selected && chip.showsCheck ? "checkmark" : chip.symbol
                size: titleText.font.pixelSize
                color: chip.foreground
            }
            Text {
                id: titleText
                text: chip.title
                textFormat: Text.PlainText
                maximumLineCount: 1
                font: Theme.fonts.sized(12, Font.DemiBold)
                color: chip.foreground
            }
            Text {
                objectName: "chipDetail"
                visible: chip.detail.length > 0
                text: chip.detail
                textFormat: Text.PlainText
                maximumLineCount: 1
                font: Theme.fonts.sized(12)
                color: chip.selected ? Qt.rgba(Theme.palette.onAccent.r, Theme.palette.onAccent.g, Theme.palette.onAccent.b, 0.65) : Theme.palette.inkSecondary
            }
        }
    }
}
