import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Library

// The top of the smoke page: the status cap, the title, a line of short facts and the chips of the
// smoke's devices and photos.
// Delegates read the header's inputs, which this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: header

    // SmokeDetailModel's header, smoke and chips; the chips read their devices from the store.
    property var store
    property string smokeID
    property var values: ({})
    property string title
    property var chips: []
    property bool showsAddDeviceChip: false
    property bool canAddDevice: true
    property string photoChip
    property bool compactChips: false

    signal openDevice(string deviceID)
    signal addDevice()

    objectName: "statusHeader"
    spacing: Theme.spacing.xsmall

    EmberCap {
        objectName: "statusCap"
        Layout.fillWidth: true
        text: header.values.capText || ""
        symbol: header.values.capSymbol || ""
        font: Theme.fonts.fixed(11, Font.DemiBold)
    }
    Label {
        objectName: "smokeTitle"
        Layout.fillWidth: true
        text: header.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.fonts.fixed(28, Font.Bold, true)
        color: Theme.palette.ink
        Accessible.role: Accessible.Heading
    }
    Flow {
        objectName: "factsLine"
        visible: facts.text.length > 0 || rating.visible
        Layout.fillWidth: true
        spacing: Theme.spacing.small
        Label {
            id: facts
            objectName: "facts"
            width: Math.min(implicitWidth, header.width)
            text: header.values.facts || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.fonts.fixed(12)
            color: Theme.palette.inkSecondary
        }
        Label {
            visible: facts.text.length > 0 && rating.visible
            text: "·"
            font: Theme.fonts.fixed(12)
            color: Theme.palette.inkSecondary
        }
        RatingText {
            id: rating
            objectName: "rating"
            visible: header.values.rating !== undefined
            rating: header.values.rating === undefined ? 0 : header.values.rating
        }
    }
    Flow {
        objectName: "chips"
        visible: chipRepeater.count > 0 || header.showsAddDeviceChip || header.photoChip.length > 0
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.medium
        spacing: Theme.spacing.medium
        Repeater {
            id: chipRepeater
            model: header.chips
            delegate: AbstractButton {
                id: deviceChip
                required property string modelData
                objectName: "deviceChip-" + modelData
                implicitWidth: chip.implicitWidth
                implicitHeight: chip.implicitHeight
                Accessible.name: chip.Accessible.name
                Accessible.description: chip.Accessible.description
                onClicked: header.openDevice(modelData)
                background: Item {
                    FocusRing {
                        shown: deviceChip.visualFocus
                        ringRadius: Theme.radius.chip
                    }
                }
                DeviceChip {
                    id: chip
                    store: header.store
                    smokeID: header.smokeID
                    deviceID: parent.modelData
                    compact: header.compactChips
                }
            }
        }
        AbstractButton {
            id: addDeviceChip
            objectName: "addDeviceChip"
            visible: header.showsAddDeviceChip && header.canAddDevice
            implicitWidth: addChip.implicitWidth
            implicitHeight: addChip.implicitHeight
            Accessible.name: "Add Device"
            onClicked: header.addDevice()
            background: Item {
                FocusRing {
                    shown: addDeviceChip.visualFocus
                    ringRadius: Theme.radius.chip
                }
            }
            EmberChip {
                id: addChip
                symbol: "plus.circle"
                text: "Add Device"
            }
        }
        EmberChip {
            objectName: "photoChip"
            visible: header.photoChip.length > 0
            symbol: "photo"
            text: header.photoChip
        }
    }
}
