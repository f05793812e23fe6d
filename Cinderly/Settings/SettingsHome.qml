import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.Settings

// The settings page: the heading, the account card across the width and a grid of the other
// cards. It keeps no state; choosing a card asks the host to show that pane.
ScrollView {
    id: page

    property FleetStore store
    // The Our Apps card shows only while there is a promotion model.
    property bool showsOurApps: false

    // "account", "devices", "alerts", "quickNotes", "general", "data", "ourApps", "about".
    signal paneChosen(string pane)
    signal supportChosen()

    objectName: "settingsHome"
    contentWidth: availableWidth
    ScrollBar.vertical.policy: ScrollBar.AlwaysOn
    background: EmberBackground {
        glow: false
    }

    // qmllint disable
    SmokerListModel {
        id: smokers
        store: page.store
    }
    // qmllint disable
    VendorAccountListModel {
        id: vendorAccounts
        store: page.store
    }
    // qmllint enable

    Item {
        width: page.availableWidth
        implicitHeight: column.implicitHeight + 2 * 24 + 12

        ColumnLayout {
            id: column

            readonly property real gap: 16
            readonly property int columns: Math.max(1, Math.floor((width + gap) / (285 + gap)))

            width: Math.min(1160, parent.width - 2 * 24)
            x: (parent.width - width) / 2
            y: 24 + 12
            spacing: 24

            WorkspaceHeading {
                Layout.fillWidth: true
                eyebrow: "Cinderly"
                title: "Settings"
                subtitle: "Manage your account, smokers, and preferences, and get help."
            }
            SettingsCard {
                objectName: "card.account"
                title: "Your account"
                subtitle: "Sign-in and access to Cinderly"
                symbol: "person.crop.circle"
                onClicked: page.paneChosen("account")
            }
            GridLayout {
                objectName: "cardGrid"
                Layout.fillWidth: true
                columns: column.columns
                columnSpacing: column.gap
                rowSpacing: column.gap

                SettingsCard {
                    objectName: "card.devices"
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    title: "Devices"
                    subtitle: SettingsText.devicesSubtitle(smokers.count, vendorAccounts.count) // qmllint disable
                    symbol: "flame"
                    onClicked: page.paneChosen("devices")
                }
                SettingsCard {
                    objectName: "card.alerts"
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    title: "Alerts"
                    subtitle: "Choose what needs your attention"
                    symbol: "bell"
                    onClicked: page.paneChosen("alerts")
                }
                SettingsCard {
                    objectName: "card.quickNotes"
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    title: "Quick notes"
                    subtitle: "Keep your usual notes close"
                    symbol: "bookmark"
                    onClicked: page.paneChosen("quickNotes")
                }
                SettingsCard {
                    objectName: "card.general"
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    title: "General"
                    subtitle: "Units and app preferences"
                    symbol: "slider.horizontal.3"
                    onClicked: page.paneChosen("general")
                }
                SettingsCard {
                    objectName: "card.data"
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    title: "Your data"
                    subtitle: "Export all smokes as CSV or JSON"
                    symbol: "square.and.arrow.down"
                    onClicked: page.paneChosen("data")
                }
                SettingsCard {
                    objectName: "card.ourApps"
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    visible: page.showsOurApps
                    title: "Our Apps"
                    subtitle: "Explore more apps from Halvo"
                    symbol: "square.grid.2x2"
                    onClicked: page.paneChosen("ourApps")
                }
                SettingsCard {
                    objectName: "support.open"
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    title: "Support"
                    subtitle: "Ask a question or report a problem"
                    symbol: "questionmark.bubble"
                    onClicked: page.supportChosen()
                }
                SettingsCard {
                    objectName: "card.about"
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    title: "About"
                    subtitle: "Cinderly, made by Halvo"
                    symbol: "info.circle"
                    onClicked: page.paneChosen("about")
                }
            }
        }
    }
}
