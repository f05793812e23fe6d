import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Settings
import Cinderly.Settings.Gallery
import TesselUI.Gallery

// The settings page and its panes over fixture records, each in a frame of a settings window's size,
// and the settings window's content over the application model with the store's message over it.
ColumnLayout {
    id: gallery

    property real paneWidth: 560
    // A picture waits for the alert rules, which load through the fixture's service, and for the
    // sign-in that waits for its browser.
    readonly property bool settled: loadedRules.loaded && unloadedRules.loaded && accounts.settled

    spacing: 14

    SettingsGalleryFixture { id: fixture }
    AccountGalleryFixture { id: accounts }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Settings" }
    SettingsHome {
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        store: fixture.store
        showsOurApps: true
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Panes" }
    Flow {
        Layout.fillWidth: true
        spacing: 16

        SettingsForm {
            width: gallery.paneWidth
            height: implicitHeight
            GeneralSettingsSection {
                Layout.fillWidth: true
                settings: fixture.settings
                store: fixture.store
            }
        }
        DevicesSettingsView {
            width: gallery.paneWidth
            height: implicitHeight
            store: fixture.store
        }
        SmokerSettingsView {
            width: gallery.paneWidth
            height: implicitHeight
            store: fixture.store
            smokerID: fixture.smokerID
        }
        PitBossSettingsView {
            width: gallery.paneWidth
            height: implicitHeight
            store: fixture.store
        }
        PitBossSettingsView {
            width: gallery.paneWidth
            height: implicitHeight
            store: fixture.linkedStore
        }
        // Its linked accounts' rows, each with its badge.
        DevicesSettingsView {
            width: gallery.paneWidth
            height: implicitHeight
            store: fixture.linkedStore
        }
        AlertSettingsView {
            width: gallery.paneWidth
            height: implicitHeight
            settings: fixture.settings
            store: fixture.store
        }
        // This computer's row with its host name, beside a phone's and a browser's.
        SettingsForm {
            width: gallery.paneWidth
            height: implicitHeight
            AlertDevicesSection {
                Layout.fillWidth: true
                store: fixture.alertsStore
                settings: fixture.settings
            }
        }
        SmokerAlertRules {
            id: loadedRules
            width: gallery.paneWidth
            height: implicitHeight
            store: fixture.alertsStore
            smokerID: "smoker-backyard"
            smokerName: "Backyard"
        }
        // Without a live service its rules do not load.
        SmokerAlertRules {
            id: unloadedRules
            width: gallery.paneWidth
            height: implicitHeight
            store: fixture.store
            smokerID: fixture.smokerID
            smokerName: fixture.smokerName
        }
        ExportsView {
            width: gallery.paneWidth
            height: implicitHeight
            store: fixture.store
        }
        QuickMarkSettingsView {
            width: gallery.paneWidth
            height: implicitHeight
            settings: fixture.settings
        }
        // Addresses of its own: a build may have none, and then shows no links.
        AboutView {
            width: gallery.paneWidth
            height: implicitHeight
            makerWebsite: "https://halvo.example/"
            productWebsite: "https://cinderly.example/"
        }
        DeleteAccountSheet {
            width: 460
            height: 420
        }
        LicensePage {
            width: gallery.paneWidth
            height: implicitHeight
        }
    }
    // As wide as the page: the rows keep their readable width, centred.
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Wide panes" }
    SettingsForm {
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        GeneralSettingsSection {
            Layout.fillWidth: true
            settings: fixture.settings
            store: fixture.store
        }
    }
    DevicesSettingsView {
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        store: fixture.linkedStore
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Account" }
    Flow {
        Layout.fillWidth: true
        spacing: 16

        Repeater {
            model: [accounts.signedIn, accounts.expired, accounts.signedOut, accounts.browserWait]
            delegate: SettingsForm {
                id: accountPane
                required property var modelData
                width: gallery.paneWidth
                height: implicitHeight
                title: "Account"
                AccountSettingsSection {
                    Layout.fillWidth: true
                    account: accountPane.modelData
                    store: fixture.store
                }
            }
        }
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Settings window" }
    SettingsWindowContent {
        Layout.preferredWidth: 720
        Layout.preferredHeight: 760
    }
}
