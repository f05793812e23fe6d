import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.Settings
import TesselUI

// The devices that get the account's alerts, loaded each time the section is made: a switch per
// device and, for every device but this one, its removal. This device's switch is the setting of
// alerts on this device, which the application model sends.
// The rows' delegates read the section by id.
// qmllint disable unqualified
SettingsSection {
    id: section

    property AppSettings settings
    property FleetStore store

    // Absent until the first load succeeds.
    property var devices: undefined
    property string loadProblem
    property var busy: ({})
    property var removing: undefined

    objectName: "alertDevices"
    title: "Where alerts go"

    function load() {
        const result = actions.alertDevices();
        result.settled.connect(() => {
            if (result.succeeded) {
                section.devices = SettingsText.sortedAlertDevices(result.value);
                section.loadProblem = "";
            } else if (result.failed) {
                section.loadProblem = "Cinderly couldn't load the devices that get alerts. " + result.failure;
            }
        });
    }
    function setBusy(id, on) {
        const next = Object.assign({}, busy);
        if (on)
            next[id] = true;
        else
            delete next[id];
        busy = next;
    }
    function replaced(id, change) {
        if (!devices)
            return;
        const list = devices.slice();
        const index = list.findIndex(device => device.id === id);
        if (index < 0)
            return;
        list[index] = change(list[index]);
        devices = list;
    }
    function setAlerts(device, enabled) {
        setBusy(device.id, true);
        problem = "";
        replaced(device.id, old => Object.assign({}, old, { alertsEnabled: enabled }));
        const result = actions.setAlertsEnabled(device.id, enabled);
        result.settled.connect(() => {
            if (result.succeeded) {
                section.replaced(device.id, () => result.value);
            } else if (result.failed) {
                section.replaced(device.id, old => Object.assign({}, old, { alertsEnabled: !enabled }));
                section.problem = "Alerts on " + device.displayName + " didn't change. " + result.failure;
            }
            section.setBusy(device.id, false);
        });
    }
    function remove(device) {
        setBusy(device.id, true);
        problem = "";
        const result = actions.deleteAlertDevice(device.id);
        result.settled.connect(() => {
            if (result.succeeded) {
                if (section.devices)
                    section.devices = section.devices.filter(each => each.id !== device.id);
            } else if (result.failed) {
                section.problem = device.displayName + " wasn't removed. " + result.failure;
            }
            section.setBusy(device.id, false);
        });
    }

    Component.onCompleted: load()

    FleetActions {
        id: actions
        store: section.store
    }

    EmberListRow {
        Layout.fillWidth: true
        visible: section.devices === undefined && section.loadProblem === ""
        RowLayout {
            spacing: 10
            BusyIndicator {
                running: visible
                Layout.preferredWidth: Theme.iconBox.tile
                Layout.preferredHeight: Theme.iconBox.tile
            }
            StyledText {
                text: "Loading devices\u2026"
                color: Theme.palette.inkSecondary
            }
        }
    }
    EmberListRow {
        Layout.fillWidth: true
        visible: section.devices === undefined && section.loadProblem !== ""
        ColumnLayout {
            StyledText {
                objectName: "devicesLoadProblem"
                Layout.fillWidth: true
                text: section.loadProblem
                color: Theme.palette.toneForeground(StatusTone.Stale)
                wrapMode: Text.Wrap
            }
            Button {
                objectName: "devicesTryAgain"
                flat: true
                text: "Try Again"
                onClicked: section.load()
            }
        }
    }
    EmberListRow {
        Layout.fillWidth: true
        visible: section.devices !== undefined && section.devices.length === 0
        StyledText {
            text: "Nothing yet. Phones, Macs, Apple TVs, and browsers appear here once they register for alerts."
            color: Theme.palette.inkSecondary
            wrapMode: Text.Wrap
        }
    }
    LayoutRepeater {
        model: section.devices === undefined ? [] : section.devices
        delegate: EmberListRow {
            id: deviceRow

            required property var modelData
            readonly property bool isBusy: section.busy[modelData.id] === true

            objectName: "alertDevice." + modelData.id
            Layout.fillWidth: true

            RowLayout {
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 3
                    RowLayout {
                        spacing: 8
                        // This computer's badge follows its name; a long host name gives way to
                        // it and to the switch.
                        StyledText {
                            objectName: "deviceName"
                            Layout.fillWidth: true
                            // Whole pixels: the layout rounds a fraction down, which would elide.
                            Layout.preferredWidth: Math.ceil(implicitWidth)
                            Layout.maximumWidth: deviceRow.modelData.isCurrent ? Math.ceil(implicitWidth) : Number.POSITIVE_INFINITY
                            text: deviceRow.modelData.displayName
                            elide: Text.ElideRight
                        }
                        Label {
                            objectName: "thisDeviceBadge"
                            visible: deviceRow.modelData.isCurrent
                            text: "This device"
                            textFormat: Text.PlainText
                            font: Theme.fonts.text(TextStyle.Caption, Font.DemiBold)
                            leftPadding: 8
                            rightPadding: 8
                            topPadding: 2
                            bottomPadding: 2
                            background: Rectangle {
                                radius: height / 2
                                color: Theme.palette.subtleFill
                            }
                        }
                        Item {
                            Layout.fillWidth: deviceRow.modelData.isCurrent
                        }
                    }
                    StyledText {
                        Layout.fillWidth: true
                        text: deviceRow.modelData.clientName + " \u00B7 Seen " + SupportViewText.relativeDate(deviceRow.modelData.lastSeenAt)
                        textStyle: TextStyle.Footnote
                        color: Theme.palette.inkSecondary
                        wrapMode: Text.Wrap
                    }
                }
                BusyIndicator {
                    visible: deviceRow.isBusy
                    running: visible
                    Layout.preferredWidth: Theme.iconBox.tile
                    Layout.preferredHeight: Theme.iconBox.tile
                }
                Button {
                    objectName: "removeDevice"
                    visible: !deviceRow.isBusy && !deviceRow.modelData.isCurrent
                    flat: true
                    text: "Remove"
                    Accessible.name: "Remove " + deviceRow.modelData.displayName
                    onClicked: {
                        section.removing = deviceRow.modelData;
                        removeConfirmation.open();
                    }
                }
                Switch {
                    objectName: "deviceAlerts"
                    enabled: !deviceRow.isBusy
                    checked: deviceRow.modelData.isCurrent ? (section.settings ? section.settings.alertsOnThisDevice : false)
                                                           : deviceRow.modelData.alertsEnabled
                    Accessible.name: "Alerts on " + deviceRow.modelData.displayName
                    onToggled: {
                        if (deviceRow.modelData.isCurrent)
                            section.settings.alertsOnThisDevice = checked;
                        else
                            section.setAlerts(deviceRow.modelData, checked);
                    }
                }
            }
        }
    }

    Dialog {
        id: removeConfirmation

        objectName: "removeDeviceConfirmation"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: section.removing ? "Remove " + section.removing.displayName + "?" : ""
        onClosed: section.removing = undefined

        StyledText {
            text: "It no longer gets alerts."
        }
        footer: DialogButtonBox {
            Button {
                objectName: "confirmRemoveDevice"
                text: "Remove"
                DialogButtonBox.buttonRole: Dialog.DestructiveRole
                onClicked: {
                    const device = section.removing;
                    removeConfirmation.close();
                    if (device)
                        section.remove(device);
                }
            }
            Button {
                text: "Cancel"
                DialogButtonBox.buttonRole: Dialog.RejectRole
                onClicked: removeConfirmation.close()
            }
        }
    }
}
