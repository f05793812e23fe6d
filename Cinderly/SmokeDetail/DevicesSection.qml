import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// "Devices": a card per smoker of the smoke, one column on a phone and two wider, or the way to add
// the first one.
// Delegates read the card's inputs, which this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: section

    // SmokeDetailModel's devices.
    property var values: ({})
    property bool twoColumns: false
    property bool canAddDevice: true

    signal openDevice(string deviceID)
    signal addDevice()
    signal retry(string deviceID)
    signal dontUse(string deviceID)

    objectName: "section-live"
    visible: values.shown === true
    spacing: Theme.spacing.large

    EmberSectionHeader {
        Layout.fillWidth: true
        title: "Devices"
        accessory: section.values.showsAddButton === true && section.canAddDevice ? addButton : null
    }
    Button {
        id: addButton
        objectName: "devicesAdd"
        visible: section.values.showsAddButton === true && section.canAddDevice
        flat: true
        text: "Add Device"
        icon.name: "plus"
        font: Theme.fonts.fixed(12, Font.DemiBold)
        onClicked: section.addDevice()
    }
    GridLayout {
        visible: (section.values.cards || []).length > 0
        Layout.fillWidth: true
        columns: section.twoColumns ? 2 : 1
        columnSpacing: Theme.spacing.large
        rowSpacing: Theme.spacing.large
        LayoutRepeater {
            model: section.values.cards || []
            delegate: DeviceCard {
                required property var modelData
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.minimumWidth: 10
                values: modelData
                onClicked: section.openDevice(modelData.id)
                onRetry: section.retry(modelData.id)
                onDontUse: section.dontUse(modelData.id)
            }
        }
    }
    AbstractButton {
        id: addFirst
        objectName: "devicesAddFirst"
        visible: (section.values.cards || []).length === 0 && section.canAddDevice
        Layout.fillWidth: true
        implicitHeight: addRow.implicitHeight + 2 * Theme.spacing.xxlarge
        Accessible.role: Accessible.Button
        Accessible.name: "Add Device. No devices. A smoke works without one."
        onClicked: section.addDevice()
        background: Rectangle {
            radius: Theme.radius.card
            color: Theme.palette.cardSurface
            border.color: Theme.palette.cardStroke

            FocusRing {
                shown: addFirst.visualFocus
                ringRadius: Theme.radius.card
            }
        }
        RowLayout {
            id: addRow
            x: Theme.spacing.xxlarge
            y: Theme.spacing.xxlarge
            width: parent.width - 2 * Theme.spacing.xxlarge
            spacing: Theme.spacing.large
            Symbol {
                name: "plus.circle.fill"
                color: Theme.palette.accent
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.xxsmall
                Label {
                    text: "Add Device"
                    font: Theme.fonts.fixed(13, Font.DemiBold)
                    color: Theme.palette.ink
                }
                Label {
                    Layout.fillWidth: true
                    text: "No devices. A smoke works without one."
                    wrapMode: Text.Wrap
                    font: Theme.fonts.fixed(12)
                    color: Theme.palette.inkSecondary
                }
            }
            Symbol {
                name: "chevron.right"
                color: Theme.palette.inkTertiary
            }
        }
    }
}
