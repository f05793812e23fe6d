import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Settings
import Cinderly.Settings.Gallery

// The settings page and its panes over fixture records, each in a frame of a settings window's size.
ColumnLayout {
    id: gallery

    property real paneWidth: 560

    spacing: 14

    SettingsGalleryFixture { id: fixture }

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
        AlertSettingsView {
            width: gallery.paneWidth
            height: implicitHeight
            settings: fixture.settings
            store: fixture.store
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
        AboutView {
            width: gallery.paneWidth
            height: implicitHeight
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
}
