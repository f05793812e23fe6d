import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// One quick note on a capsule, as wide as its share of the row; the pressed fill while held.
AbstractButton {
    id: chip

    property string preset
    property string symbol

    objectName: "mark-" + preset
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: Theme.controlHeight.medium
    Accessible.name: text

    background: Rectangle {
        radius: height / 2
        color: chip.pressed ? Theme.palette.pressedFill : Theme.palette.subtleFill

        FocusRing {
            shown: chip.visualFocus
            ringRadius: chip.height / 2
        }
    }
    contentItem: Item {
        implicitWidth: chipRow.implicitWidth
        implicitHeight: chipRow.implicitHeight

        Row {
            id: chipRow
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * Theme.spacing.small)
            spacing: Theme.spacing.xsmall

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: chip.symbol
                size: Theme.fonts.fixedSize(12)
                color: Theme.palette.ink
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.text
                textFormat: Text.PlainText
                font: Theme.fonts.fixed(12, Font.Medium)
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(Theme.fonts.fixedSize(12) * 0.85)
                color: Theme.palette.ink
                elide: Text.ElideRight
            }
        }
    }
}
