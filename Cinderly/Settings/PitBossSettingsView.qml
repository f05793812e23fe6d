import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.Settings

// The sections' delegate reads the page by id.
// qmllint disable unqualified
// Every linked Pit Boss account with its state, between the link buttons. The list is loaded again
// each time the page opens; what each account section does comes back through the store.
SettingsForm {
    id: pane

    // The application model; none in the gallery.
    property AppModel app: null
    property FleetStore store

    title: "Pit Boss Account"

    function presentSetup(entry) {
        if (app)
            app.presentedSetup = entry;
    }

    FleetActions {
        id: actions
        store: pane.store
    }
    // qmllint disable
    VendorAccountListModel {
        id: accounts
        store: pane.store
    }
    // qmllint enable
    // A failed load leaves the store's list as it was.
    Component.onCompleted: actions.loadVendorAccounts()

    SettingsSection {
        visible: accounts.count === 0 // qmllint disable
        footer: "Linking finds every grill on your Pit Boss account, keeps grill passwords current, and notices grills you add later."

        EmberListRow {
            Layout.fillWidth: true
            Button {
                objectName: "linkPitBossAccount"
                flat: true
                Accessible.name: "Link Pit Boss Account"
                onClicked: pane.presentSetup("linkPitBoss")
                contentItem: SettingsActionLabel {
                    title: "Link Pit Boss Account"
                    symbol: "link"
                }
            }
        }
    }
    // qmllint disable unqualified
    LayoutRepeater {
        model: accounts
        delegate: VendorAccountSection {
            required property string id
            required property var account
            accountID: id
            value: account
            store: pane.store
            onChooseGrills: pane.presentSetup("chooseGrills:" + id)
        }
    }
    SettingsSection {
        visible: accounts.count >= 1 && accounts.count <= 4 // qmllint disable

        EmberListRow {
            Layout.fillWidth: true
            Button {
                objectName: "linkAnotherPitBossAccount"
                flat: true
                Accessible.name: "Link Another Pit Boss Account"
                onClicked: pane.presentSetup("linkPitBoss")
                contentItem: SettingsActionLabel {
                    title: "Link Another Pit Boss Account"
                    symbol: "link"
                }
            }
        }
    }
}
