import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.Settings

// Where alerts go: this device's switch, e-mail, the devices of the account, each smoker's kinds
// and thresholds with its mute on this device, and a test alert.
// The smokers' sections read the pane by id.
// qmllint disable unqualified
SettingsForm {
    id: pane

    // The application model; none in the gallery.
    property AppModel app: null
    property AppSettings settings
    property FleetStore store

    property string status
    property bool sending: false

    signal rulesChosen(string smokerID, string smokerName)

    title: "Alerts"

    function sendTestAlert() {
        sending = true;
        status = "";
        const result = actions.sendTestAlert();
        result.settled.connect(() => {
            if (result.succeeded)
                pane.status = result.value;
            else if (result.failed)
                pane.status = "The test alert didn't go out. " + result.failure;
            pane.sending = false;
        });
    }

    FleetActions {
        id: actions
        store: pane.store
    }
    // qmllint disable
    SmokerListModel {
        id: smokers
        store: pane.store
    }
    // qmllint enable

    SettingsSection {
        footer: "Alerts show as desktop notifications while Cinderly runs, and time-sensitive ones come as urgent. You can change this in your desktop's notification settings."
        EmberListRow {
            Layout.fillWidth: true
            Switch {
                objectName: "alertsOnThisDevice"
                text: "Alerts on this device"
                checked: pane.settings ? pane.settings.alertsOnThisDevice : false
                Accessible.name: text
                onToggled: pane.settings.alertsOnThisDevice = checked
            }
        }
    }
    EmailAlertsSection {
        store: pane.store
    }
    AlertDevicesSection {
        settings: pane.settings
        store: pane.store
    }
    // qmllint disable unqualified
    LayoutRepeater {
        model: smokers
        delegate: SettingsSection {
            id: smokerSection

            required property string smokerID
            required property string name

            objectName: "alertSmoker." + smokerID
            title: name

            EmberListRow {
                Layout.fillWidth: true
                padding: 0
                ItemDelegate {
                    objectName: "alertRules"
                    Accessible.name: "Alert kinds and thresholds"
                    onClicked: pane.rulesChosen(smokerSection.smokerID, smokerSection.name)
                    contentItem: RowLayout {
                        StyledText {
                            Layout.fillWidth: true
                            text: "Alert kinds and thresholds"
                        }
                        Symbol {
                            size: Theme.fonts.sized(13).pixelSize
                            name: "chevron.right"
                            color: Theme.palette.inkTertiary
                        }
                    }
                }
            }
            EmberListRow {
                Layout.fillWidth: true
                Switch {
                    objectName: "muteSmoker"
                    text: "Mute on this device"
                    checked: pane.settings ? pane.settings.mutedSmokers.indexOf(smokerSection.smokerID) >= 0 : false
                    Accessible.name: text
                    onToggled: pane.settings.setSmokerMuted(smokerSection.smokerID, checked)
                }
            }
        }
    }
    SettingsSection {
        EmberListRow {
            Layout.fillWidth: true
            Button {
                objectName: "turnOnAlerts"
                flat: true
                text: "Turn On Alerts"
                Accessible.name: text
                onClicked: SettingsText.turnOnAlerts(pane.store)
            }
        }
        EmberListRow {
            Layout.fillWidth: true
            Button {
                objectName: "sendTestAlert"
                flat: true
                enabled: !pane.sending
                text: "Send a Test Alert"
                Accessible.name: text
                onClicked: pane.sendTestAlert()
            }
        }
        EmberListRow {
            Layout.fillWidth: true
            visible: pane.status !== ""
            StyledText {
                objectName: "testAlertStatus"
                text: pane.status
                textStyle: TextStyle.Footnote
                color: Theme.palette.inkSecondary
                wrapMode: Text.Wrap
            }
        }
    }
}
