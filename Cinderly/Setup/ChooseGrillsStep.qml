import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.Theme
import Cinderly.Setup

// The grills of the linked Pit Boss account to choose from, within the account's smoker limit,
// with the add and the check for new grills along the bottom. Opened for an account linked
// before, it loads that account's grills whenever it shows.
Item {
    id: step

    property SetupFlowModel flow
    // The account whose grills load while the screen shows; empty when a sign-in loaded them.
    property string loadsAccount
    readonly property string navigationTitle: "Choose grills to add"
    readonly property PitBossLinking linking: flow ? flow.linking.linking : null

    objectName: "chooseGrillsStep"

    ChooseGrillsModel {
        id: grillChooser
        objectName: "chooseGrillsModel"
        flow: step.flow
    }

    function showing(shown) {
        if (loadsAccount === "")
            return;
        if (shown)
            grillChooser.startLoading(loadsAccount);
        else
            grillChooser.stopLoading();
    }
    StackView.onActivated: showing(true)
    StackView.onDeactivated: showing(false)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        EmberForm {
            Layout.fillWidth: true
            Layout.fillHeight: true

            RowLayout {
                objectName: "loadingGrills"
                visible: grillChooser.statusRow === "loading"
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.spacing.large
                spacing: Theme.spacing.medium
                BusyIndicator {
                    running: parent.visible
                    Layout.preferredHeight: Theme.iconBox.button
                    Layout.preferredWidth: Theme.iconBox.button
                }
                StyledText {
                    Layout.fillWidth: true
                    text: "Loading your grills…"
                    color: Theme.palette.inkSecondary
                    wrapMode: Text.Wrap
                }
            }
            WorkspaceEmpty {
                objectName: "noGrills"
                visible: grillChooser.statusRow === "empty"
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.spacing.large
                title: "No grills on this Pit Boss account."
                symbol: "flame"
                message: "Add the grill in the Pit Boss app first, then come back. Or use Find a Grill Nearby."
            }
            SettingsHeader {
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.spacing.small
                title: "On your Pit Boss account"
            }
            LayoutRepeater {
                model: step.flow ? step.flow.linking : null

                DiscoveredGrillRow {
                    Layout.fillWidth: true
                    chooser: grillChooser // qmllint disable unqualified
                    onToggled: grillID => step.flow.linking.toggle(grillID)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing.small
                spacing: 6
                StyledText {
                    objectName: "limitFooter"
                    visible: text !== ""
                    Layout.fillWidth: true
                    text: grillChooser.limitFooter
                    textStyle: TextStyle.Footnote
                    color: Theme.palette.inkSecondary
                    wrapMode: Text.Wrap
                }
                StyledText {
                    objectName: "syncNote"
                    visible: text !== ""
                    Layout.fillWidth: true
                    text: step.linking ? step.linking.syncNote : ""
                    textStyle: TextStyle.Footnote
                    color: Theme.palette.inkSecondary
                    wrapMode: Text.Wrap
                }
            }
            EmberListRow {
                objectName: "chooseProblemSection"
                visible: step.linking && step.linking.problem !== ""
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing.section
                ProblemLine {
                    objectName: "chooseProblem"
                    text: step.linking ? step.linking.problem : ""
                    textStyle: TextStyle.Body
                }
            }
            EmberListRow {
                objectName: "outcomeSection"
                visible: grillChooser.outcome !== ""
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing.section
                ColumnLayout {
                    spacing: Theme.spacing.medium
                    StyledText {
                        objectName: "outcomeText"
                        Layout.fillWidth: true
                        text: grillChooser.outcome
                        wrapMode: Text.Wrap
                    }
                    Button {
                        objectName: "continueWithAdded"
                        text: "Continue"
                        Accessible.name: text
                        onClicked: grillChooser.continueWithAdded()
                    }
                }
            }
            EmberListRow {
                objectName: "limitSection"
                visible: step.linking && step.linking.reachedSmokerLimit
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing.section
                ColumnLayout {
                    spacing: Theme.spacing.medium
                    StyledText {
                        Layout.fillWidth: true
                        text: "You have 10 smokers, the most an account can keep. Remove one to add another."
                        wrapMode: Text.Wrap
                    }
                    Button {
                        objectName: "manageSmokers"
                        text: "Manage Smokers"
                        Accessible.name: text
                        onClicked: grillChooser.manageSmokers()
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.palette.hairline
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.spacing.large
            spacing: Theme.spacing.medium

            Button {
                objectName: "checkForNewGrills"
                icon.name: "arrow.clockwise"
                text: step.linking && step.linking.syncing ? "Checking Pit Boss…" : "Check for New Grills"
                enabled: grillChooser.canSync
                Accessible.name: text
                onClicked: grillChooser.sync()
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "addGrills"
                highlighted: true
                text: step.linking ? step.linking.addButtonTitle : ""
                enabled: grillChooser.canAdd
                Accessible.name: text
                onClicked: grillChooser.add()
            }
        }
    }

    Rectangle {
        objectName: "addingOverlay"
        visible: step.linking && step.linking.adding
        anchors.centerIn: parent
        width: addingRow.implicitWidth + 2 * Theme.spacing.large
        height: addingRow.implicitHeight + 2 * Theme.spacing.large
        radius: 12
        color: Theme.palette.raisedSurface
        border.color: Theme.palette.hairline

        RowLayout {
            id: addingRow
            anchors.centerIn: parent
            spacing: Theme.spacing.medium
            BusyIndicator {
                running: parent.parent.visible
                Layout.preferredHeight: Theme.iconBox.button
                Layout.preferredWidth: Theme.iconBox.button
            }
            StyledText {
                objectName: "addingText"
                text: grillChooser.addingText
            }
        }
    }
}
