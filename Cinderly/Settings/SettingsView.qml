import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Settings
import TesselUI

// The panes' components reach the stack and the views by id.
// qmllint disable unqualified
// The settings page and the panes it opens, in a stack of their own: the root of the settings
// window and the main window's settings section alike. Each pane is made anew when it is chosen,
// so its view state ends when the user goes back. While AppModel.showsDevices is set the Devices
// pane is shown on top, and going back from it clears the flag.
Item {
    id: view

    // The settings window shows the store's messages itself; the main window has its own.
    property bool showsToasts: false
    readonly property int depth: stack.depth

    objectName: "settingsView"

    function show(pane) {
        const component = panes[pane];
        if (component)
            stack.push(component);
    }
    function goBack() {
        const leaving = stack.currentItem;
        stack.pop();
        if (leaving && leaving.objectName === "devicesPane" && AppModel.showsDevices)
            AppModel.showsDevices = false;
    }
    function followDevicesFlag() {
        if (AppModel.showsDevices && !(stack.currentItem && stack.currentItem.objectName === "devicesPane"))
            view.show("devices");
    }

    readonly property var panes: ({
        account: accountPane,
        devices: devicesPane,
        alerts: alertsPane,
        data: dataPane,
        quickNotes: quickNotesPane,
        general: generalPane,
        ourApps: ourAppsPane,
        about: aboutPane
    })

    Component.onCompleted: followDevicesFlag()
    Connections {
        target: AppModel
        function onShowsDevicesChanged() { view.followDevicesFlag(); }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The pane's title with the way back, over every pane but the page itself.
        ToolBar {
            objectName: "settingsBackBar"
            Layout.fillWidth: true
            visible: stack.depth > 1
            // Room for the back button's ring inside the window's edge, and over the pane below,
            // which would cover its lower edge.
            padding: Theme.spacing.xsmall
            z: 1

            RowLayout {
                anchors.fill: parent
                spacing: Theme.spacing.large

                ToolButton {
                    objectName: "settingsBack"
                    icon.name: "chevron.left"
                    text: "Settings"
                    Accessible.name: "Back"
                    onClicked: view.goBack()
                }
                StyledText {
                    objectName: "paneTitle"
                    Layout.fillWidth: true
                    text: stack.currentItem && stack.currentItem.title !== undefined ? stack.currentItem.title : "" // qmllint disable
                    textStyle: TextStyle.Headline
                    elide: Text.ElideRight
                }
            }
        }
        StackView {
            id: stack

            objectName: "settingsStack"
            Layout.fillWidth: true
            Layout.fillHeight: true
            initialItem: SettingsHome {
                store: AppModel.store
                showsOurApps: !!AppModel.promo // qmllint disable type
                onPaneChosen: pane => view.show(pane)
                onSupportChosen: WindowRegistry.open("support")
            }
        }
    }

    // qmllint disable unqualified
    Component {
        id: accountPane
        SettingsForm {
            objectName: "accountPane"
            title: "Account"
            AccountSettingsSection {
                Layout.fillWidth: true
                app: AppModel
                account: AppModel.account // qmllint disable type
                store: AppModel.store
            }
        }
    }
    Component {
        id: generalPane
        SettingsForm {
            objectName: "generalPane"
            title: "General"
            GeneralSettingsSection {
                Layout.fillWidth: true
                app: AppModel
                settings: AppModel.settings
                store: AppModel.store
            }
        }
    }
    Component {
        id: devicesPane
        DevicesSettingsView {
            objectName: "devicesPane"
            app: AppModel
            store: AppModel.store
            onSmokerChosen: smokerID => stack.push(smokerPage, { smokerID: smokerID })
            onPitBossChosen: stack.push(pitBossPage)
        }
    }
    Component {
        id: smokerPage
        SmokerSettingsView {
            app: AppModel
            store: AppModel.store
            unit: AppModel.settings.unit
            onCloseRequested: stack.pop()
        }
    }
    Component {
        id: pitBossPage
        PitBossSettingsView {
            objectName: "pitBossPage"
            app: AppModel
            store: AppModel.store
        }
    }
    Component {
        id: alertsPane
        AlertSettingsView {
            objectName: "alertsPane"
            app: AppModel
            settings: AppModel.settings
            store: AppModel.store
            onRulesChosen: (smokerID, smokerName) => stack.push(alertRulesPage, { smokerID: smokerID, smokerName: smokerName })
        }
    }
    Component {
        id: alertRulesPage
        SmokerAlertRules {
            store: AppModel.store
            unit: AppModel.settings.unit
        }
    }
    Component {
        id: dataPane
        ExportsView {
            id: data
            store: AppModel.store
            // The application's save dialog answers; a cancel is an empty path.
            onSaveRequested: fileName => {
                const request = SaveLocation.choose("Save Export", fileName, ["ZIP archive (*.zip)"]); // qmllint disable
                const answered = (number, path) => {
                    if (number !== request)
                        return;
                    SaveLocation.answered.disconnect(answered); // qmllint disable
                    data.model.save(path);
                };
                SaveLocation.answered.connect(answered); // qmllint disable
            }
        }
    }
    // qmllint disable unqualified
    Component {
        id: quickNotesPane
        QuickMarkSettingsView {
            objectName: "quickNotesPane"
            settings: AppModel.settings
        }
    }
    Component {
        id: ourAppsPane
        // The readable width of the other panes, centred on a wide window.
        Item {
            objectName: "ourAppsPane"
            readonly property string title: apps.title

            OurAppsView {
                id: apps
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, SettingsMetrics.readableWidth)
                height: parent.height
                promo: AppModel.promo // qmllint disable type
                thisBundleID: SettingsText.bundleID
            }
        }
    }
    Component {
        id: aboutPane
        AboutView {
            objectName: "aboutPane"
            updates: AppModel.updates
            onLicenseChosen: stack.push(licensePage)
        }
    }
    Component {
        id: licensePage
        LicensePage {}
    }

    // The store's messages, over the panes.
    Loader {
        active: view.showsToasts
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacing.page
        width: Math.min(implicitWidth, parent.width - 2 * Theme.spacing.page)
        sourceComponent: SettingsToast {
            store: AppModel.store
            actions: AppModel.actions
        }
    }
}
