import QtQuick
import Cinderly.DesignSystem
import Cinderly.Library

// The chip of one device of a smoke: its kind, its name and how it stands, live and stale in their
// colours. It carries no action; the caller wraps it in the one that opens the device.
Item {
    id: chip

    property var store
    property string smokeID
    property string deviceID
    // A tight row: "at Smoke" for "starts at Smoke".
    property bool compact: false

    readonly property color statusColor: facts.tone === "live" ? Theme.palette.live
                                         : facts.tone === "stale" ? Theme.palette.stale : Theme.palette.inkSecondary
    readonly property bool statusMarked: facts.tone === "live" || facts.tone === "stale"

    objectName: "deviceChip"
    visible: facts.found
    implicitWidth: 9 + row.implicitWidth + 10
    implicitHeight: Math.max(24, row.implicitHeight + 2 * (Theme.accessibilitySize ? 6 : 0))
    Accessible.role: Accessible.Button
    Accessible.name: facts.accessibleLabel
    Accessible.description: "Opens " + facts.name + "."

    DeviceChipModel {
        id: facts
        store: chip.store
        smokeID: chip.smokeID
        deviceID: chip.deviceID
        compact: chip.compact
    }
    RoundedShape {
        anchors.fill: parent
        radius: Theme.radius.chip
        color: Theme.palette.subtleFill
    }
    Row {
        id: row
        x: 9
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.small

        Symbol {
            name: facts.kindSymbol
            size: name.font.pixelSize
            symbolScale: SymbolScale.Small
            color: Theme.palette.ink
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: name
            objectName: "deviceChipName"
            text: facts.name
            textFormat: Text.PlainText
            font: Theme.fonts.emberChipLabel
            color: Theme.palette.ink
            anchors.verticalCenter: parent.verticalCenter
        }
        Symbol {
            visible: chip.statusMarked
            name: facts.statusSymbol
            size: name.font.pixelSize
            symbolScale: SymbolScale.Small
            color: chip.statusColor
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "deviceChipDetail"
            text: (chip.statusMarked ? "" : "· ") + facts.detail
            textFormat: Text.PlainText
            font: Qt.font({ family: name.font.family, pixelSize: name.font.pixelSize,
                            weight: facts.tone === "live" ? Font.DemiBold : name.font.weight })
            color: chip.statusColor
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
