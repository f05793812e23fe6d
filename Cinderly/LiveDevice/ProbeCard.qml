import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Cinderly.DesignSystem
import Cinderly.LiveDevice

// One food probe of a recording: its name and colour, its temperature, its target or an offer to
// set one, and the stall or the estimated time of reaching the target. A click opens its target.
T.AbstractButton {
    id: card

    required property int index
    required property string label
    required property bool connected
    required property string valueText
    required property real value
    required property string chipText
    required property bool monitoring
    required property bool dimmed
    required property string statusText
    required property bool atTarget
    required property string accessibleName
    required property string accessibleHint

    objectName: "probeCard" + index
    enabled: monitoring
    focusPolicy: Qt.StrongFocus
    padding: 14
    implicitWidth: content.implicitWidth + leftPadding + rightPadding
    implicitHeight: content.implicitHeight + topPadding + bottomPadding
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.description: accessibleHint
    ToolTip.text: "Based on the last 20 minutes"
    ToolTip.visible: hovered
    ToolTip.delay: 600

    contentItem: ColumnLayout {
        id: content
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            EmberSwatch { color: Theme.palette.seriesColor(card.index) }
            EmberCap {
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                text: card.label
                font: Theme.fonts.fixed(10, Font.DemiBold)
                labelGrowth: Theme.fonts.numeralGrowth
                clip: true
            }
            Item { Layout.minimumWidth: 6; Layout.fillWidth: true }
            Rectangle {
                objectName: "targetChip"
                visible: card.chipText.length > 0
                implicitWidth: chip.implicitWidth + 20
                implicitHeight: chip.implicitHeight + 10
                radius: height / 2
                color: Theme.palette.withOpacity(card.monitoring ? Theme.palette.accent : Theme.palette.inkTertiary, 0.12)
                Row {
                    id: chip
                    anchors.centerIn: parent
                    spacing: 4
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "target"
                        size: chipText.font.pixelSize
                        symbolScale: SymbolScale.Small
                        color: chipText.color
                    }
                    Text {
                        id: chipText
                        objectName: "targetChipText"
                        text: card.chipText
                        textFormat: Text.PlainText
                        font: Theme.fonts.sized(11, Font.DemiBold)
                        color: card.monitoring ? Theme.palette.accent : Theme.palette.inkSecondary
                    }
                }
            }
        }
        Row {
            visible: !card.connected
            Layout.minimumHeight: 48
            spacing: 6
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "cable.connector.slash"
                size: notConnected.font.pixelSize
                color: Theme.palette.inkSecondary
            }
            Text {
                id: notConnected
                anchors.verticalCenter: parent.verticalCenter
                text: "Not connected"
                textFormat: Text.PlainText
                font: Theme.fonts.sized(12)
                color: Theme.palette.inkSecondary
            }
        }
        EmberNumericTransition {
            objectName: "probeValue"
            visible: card.connected
            Layout.fillWidth: true
            text: card.valueText
            value: card.value
            font: Theme.fonts.numeral(40, Font.DemiBold, TextStyle.Title)
            color: card.dimmed ? Theme.palette.inkSecondary : Theme.palette.ink
        }
        Text {
            objectName: "probeStatus"
            Layout.fillWidth: true
            text: card.statusText
            textFormat: Text.PlainText
            font: Theme.fonts.sized(12)
            color: card.atTarget ? Theme.palette.live : Theme.palette.inkSecondary
            maximumLineCount: Theme.accessibilitySize ? 3 : 1
            wrapMode: Theme.accessibilitySize ? Text.Wrap : Text.NoWrap
            elide: Text.ElideRight
        }
    }
    background: Item {
        EmberCardSurface { anchors.fill: parent; radius: 20 }
        FocusRing { shown: card.visualFocus; ringRadius: 20 }
    }
}
