import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.Settings

// The rows' delegates read the pane and its model by id.
// qmllint disable unqualified
// The smokers with what each does now, adding one, the linked Pit Boss accounts and the refresh
// from Pit Boss. A smoker's row opens its page, an account's row the Pit Boss page.
SettingsForm {
    id: pane

    // The application model; none in the gallery.
    property AppModel app: null
    property FleetStore store

    signal smokerChosen(string smokerID)
    signal pitBossChosen()

    title: "Devices"

    function presentSetup(entry) {
        if (app)
            app.presentedSetup = entry;
    }

    DevicesSettingsModel {
        id: devices
        store: pane.store
        app: pane.app
    }

    SettingsSection {
        title: "Smokers"

        LayoutRepeater {
            model: devices.smokers
            delegate: EmberListRow {
                id: smokerRow

                required property var modelData

                objectName: "smokerRow." + modelData.id
                Layout.fillWidth: true
                padding: 0

                ItemDelegate {
                    objectName: "openSmoker"
                    topPadding: 10
                    bottomPadding: 10
                    leftPadding: 14
                    rightPadding: 14
                    Accessible.name: smokerRow.modelData.accessibleName
                    onClicked: pane.smokerChosen(smokerRow.modelData.id)

                    contentItem: GridLayout {
                        readonly property bool stacked: Theme.accessibilitySize
                        columns: stacked ? 2 : 4
                        columnSpacing: 12
                        rowSpacing: 6

                        SettingsGlyph {
                            Layout.rowSpan: parent.stacked ? 3 : 1
                            Layout.alignment: Qt.AlignTop
                            symbol: "flame"
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                objectName: "smokerName"
                                Layout.fillWidth: true
                                text: smokerRow.modelData.name
                                textFormat: Text.PlainText
                                font: Theme.fonts.sized(13, Font.DemiBold)
                                color: Theme.palette.ink
                                wrapMode: Text.Wrap
                            }
                            Text {
                                objectName: "smokerModel"
                                visible: text.length > 0
                                Layout.fillWidth: true
                                text: smokerRow.modelData.modelName
                                textFormat: Text.PlainText
                                font: Theme.fonts.sized(11)
                                color: Theme.palette.inkSecondary
                                wrapMode: Text.Wrap
                            }
                        }
                        StatusBadge {
                            objectName: "smokerBadge"
                            Layout.alignment: parent.stacked ? Qt.AlignLeft : Qt.AlignRight | Qt.AlignVCenter
                            visible: smokerRow.modelData.badgeLabel !== ""
                            compact: true
                            label: smokerRow.modelData.badgeLabel
                            symbol: smokerRow.modelData.badgeSymbol
                            tone: smokerRow.modelData.badgeTone
                        }
                        Text {
                            objectName: "smokerStatus"
                            Layout.fillWidth: parent.stacked
                            Layout.maximumWidth: parent.stacked ? -1 : 220
                            horizontalAlignment: parent.stacked ? Text.AlignLeft : Text.AlignRight
                            text: smokerRow.modelData.statusLine
                            textFormat: Text.PlainText
                            font: Theme.fonts.sized(11)
                            color: Theme.palette.inkSecondary
                            maximumLineCount: parent.stacked ? 100 : 1
                            elide: parent.stacked ? Text.ElideNone : Text.ElideRight
                            fontSizeMode: parent.stacked ? Text.FixedSize : Text.HorizontalFit
                            minimumPixelSize: Math.floor(font.pixelSize * 0.85)
                            wrapMode: parent.stacked ? Text.Wrap : Text.NoWrap
                        }
                    }
                }
            }
        }
        EmberListRow {
            Layout.fillWidth: true
            Button {
                objectName: "addSmoker"
                flat: true
                Accessible.name: "Add Smoker"
                onClicked: pane.presentSetup("addSmoker")
                contentItem: SettingsActionLabel {
                    title: "Add Smoker"
                    symbol: "plus.circle.fill"
                }
            }
        }
    }

    SettingsSection {
        title: "Pit Boss account"

        EmberListRow {
            Layout.fillWidth: true
            visible: devices.accounts.length === 0
            Button {
                objectName: "linkPitBoss"
                flat: true
                Accessible.name: "Link Pit Boss Account"
                onClicked: pane.presentSetup("linkPitBoss")
                contentItem: SettingsActionLabel {
                    title: "Link Pit Boss Account"
                    symbol: "link"
                }
            }
        }
        LayoutRepeater {
            model: devices.accounts
            delegate: ColumnLayout {
                id: accountRow

                required property var modelData

                Layout.fillWidth: true
                spacing: 0

                EmberListRow {
                    Layout.fillWidth: true
                    padding: 0
                    ItemDelegate {
                        objectName: "accountRow." + accountRow.modelData.id
                        Accessible.name: accountRow.modelData.title + ", " + accountRow.modelData.badgeLabel
                        onClicked: pane.pitBossChosen()
                        contentItem: RowLayout {
                            id: accountLine
                            spacing: Theme.spacing.large
                            // The badge never wraps: when it does not fit beside the title it stands under it.
                            GridLayout {
                                readonly property real room: accountLine.width - accountLine.spacing - chevron.implicitWidth
                                readonly property bool stacked: accountTitle.implicitWidth + columnSpacing + accountBadge.implicitWidth > room
                                Layout.fillWidth: true
                                columns: stacked ? 1 : 2
                                columnSpacing: Theme.spacing.large
                                rowSpacing: Theme.spacing.xsmall
                                StyledText {
                                    id: accountTitle
                                    Layout.fillWidth: true
                                    text: accountRow.modelData.title
                                    elide: Text.ElideRight
                                }
                                StatusBadge {
                                    id: accountBadge
                                    objectName: "accountRowBadge"
                                    Layout.maximumWidth: parent.room
                                    compact: true
                                    label: accountRow.modelData.badgeLabel
                                    symbol: accountRow.modelData.badgeSymbol
                                    tone: accountRow.modelData.badgeTone
                                }
                            }
                            Symbol {
                                id: chevron
                                size: Theme.fonts.sized(13).pixelSize
                                name: "chevron.right"
                                color: Theme.palette.inkTertiary
                            }
                        }
                    }
                }
                SettingsValueRow {
                    label: "Smokers on the account"
                    value: String(accountRow.modelData.grillCount)
                }
            }
        }
        EmberListRow {
            Layout.fillWidth: true
            visible: devices.accounts.length > 0
            Button {
                objectName: "refreshFromPitBoss"
                flat: true
                enabled: !devices.refreshing && devices.canRefresh
                Accessible.name: devices.refreshing ? "Checking Pit Boss\u2026" : "Refresh from Pit Boss"
                onClicked: devices.refreshFromPitBoss()
                contentItem: RowLayout {
                    spacing: Theme.spacing.large
                    SettingsActionLabel {
                        Layout.fillWidth: true
                        title: devices.refreshing ? "Checking Pit Boss\u2026" : "Refresh from Pit Boss"
                        trailingSymbol: devices.refreshing ? "" : "arrow.clockwise"
                    }
                    BusyIndicator {
                        visible: devices.refreshing
                        running: visible
                        Layout.preferredWidth: Theme.iconBox.tile
                        Layout.preferredHeight: Theme.iconBox.tile
                    }
                }
            }
        }
    }
}
