import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Setup

// Finding a grill near this computer: the search, the grills found, the chosen one's password and
// the check that it is the user's. The search stops whenever the screen stops showing.
EmberForm {
    id: form

    property SetupFlowModel flow
    readonly property string navigationTitle: "Find a grill nearby"

    objectName: "nearbyGrillStep"

    NearbyGrillModel {
        id: nearby
        objectName: "nearbyGrillModel"
        flow: form.flow
    }
    StackView.onDeactivated: nearby.stop()
    Component.onDestruction: nearby.stop()

    EmberListRow {
        visible: !nearby.started
        Layout.fillWidth: true
        RowLayout {
            spacing: Theme.spacing.medium
            Symbol {
                Layout.alignment: Qt.AlignTop
                name: "sensor.tag.radiowaves.forward"
                size: Theme.fonts.pixelSize(TextStyle.Body)
            }
            StyledText {
                Layout.fillWidth: true
                text: "Turn the grill on and stand within about 10 meters (30 feet). Cinderly uses Bluetooth only during setup, to find the grill and prove it's yours."
                wrapMode: Text.Wrap
            }
        }
    }
    Button {
        objectName: "startSearching"
        visible: !nearby.started
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.section
        Look.variant: Look.EmberPrimary
        Look.minimumHeight: Theme.controlHeight.medium
        icon.name: "magnifyingglass"
        text: "Start Searching"
        Accessible.name: text
        onClicked: nearby.startSearching()
    }

    EmberListRow {
        objectName: "scannerSection"
        visible: nearby.started && nearby.hasScanner
        Layout.fillWidth: true
        ColumnLayout {
            spacing: Theme.spacing.medium
            StyledText {
                objectName: "scannerProblem"
                visible: text !== ""
                Layout.fillWidth: true
                text: nearby.scannerProblem
                color: Theme.palette.inkSecondary
                wrapMode: Text.Wrap
            }
            LayoutRepeater {
                model: nearby.grills

                Button {
                    id: grillButton
                    required property var modelData
                    objectName: "nearbyGrill_" + modelData.id
                    Layout.fillWidth: true
                    Look.variant: Look.Card
                    padding: Theme.spacing.medium
                    enabled: modelData.selectable
                    Accessible.name: modelData.title
                    Accessible.selected: modelData.chosen
                    onClicked: nearby.choose(modelData.id) // qmllint disable unqualified

                    contentItem: RowLayout {
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacing.xxsmall
                            StyledText {
                                Layout.fillWidth: true
                                text: grillButton.modelData.title
                                wrapMode: Text.Wrap
                            }
                            StyledText {
                                objectName: "grillDetail"
                                Layout.fillWidth: true
                                text: grillButton.modelData.detail
                                textStyle: TextStyle.Caption
                                color: Theme.palette.inkSecondary
                                wrapMode: Text.Wrap
                            }
                            StyledText {
                                objectName: "wifiWarning"
                                visible: !grillButton.modelData.wifiConnected
                                Layout.fillWidth: true
                                text: "This grill isn't on Wi-Fi. Connect it with the Pit Boss app first. Cinderly reaches grills only through the internet."
                                textStyle: TextStyle.Caption
                                color: Theme.palette.stale
                                wrapMode: Text.Wrap
                            }
                        }
                        Symbol {
                            objectName: "chosenMark"
                            visible: grillButton.modelData.chosen
                            name: "checkmark"
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
            RowLayout {
                objectName: "nearbySearching"
                visible: nearby.scannerProblem === "" && nearby.isScanning
                Layout.fillWidth: true
                spacing: Theme.spacing.medium
                BusyIndicator {
                    running: parent.visible
                    Layout.preferredHeight: Theme.iconBox.button
                    Layout.preferredWidth: Theme.iconBox.button
                }
                StyledText {
                    Layout.fillWidth: true
                    text: "Searching for grills nearby…"
                    color: Theme.palette.inkSecondary
                    wrapMode: Text.Wrap
                }
            }
            StyledText {
                objectName: "noGrillNearby"
                visible: nearby.scannerProblem === "" && !nearby.isScanning && nearby.grills.length === 0
                Layout.fillWidth: true
                text: "No grill found nearby. Make sure the grill is on, its Wi-Fi is connected, and you're within about 10 meters (30 feet)."
                color: Theme.palette.inkSecondary
                wrapMode: Text.Wrap
            }
            Button {
                objectName: "searchAgain"
                visible: nearby.scannerProblem === "" && !nearby.isScanning
                text: "Search Again"
                Accessible.name: text
                onClicked: nearby.searchAgain()
            }
        }
    }

    ColumnLayout {
        objectName: "chosenSection"
        visible: nearby.started && nearby.hasScanner && nearby.hasChosen
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.section
        spacing: Theme.spacing.medium
        TextField {
            objectName: "grillPassword"
            visible: nearby.chosenHasPassword
            Layout.fillWidth: true
            placeholderText: "Grill password"
            echoMode: TextInput.Password
            text: nearby.password
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            Accessible.name: "Grill password"
            onTextEdited: nearby.password = text
        }
        Button {
            objectName: "proveOwnership"
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing.xsmall
            Layout.bottomMargin: Theme.spacing.xsmall
            Look.variant: Look.EmberPrimary
            Look.minimumHeight: Theme.controlHeight.medium
            enabled: !nearby.proving
            text: nearby.proving ? "Checking that this grill is yours…" : "Continue"
            Accessible.name: text
            onClicked: nearby.proveOwnership()
        }
        StyledText {
            objectName: "chosenFooter"
            Layout.fillWidth: true
            text: nearby.proving ? "Cinderly writes a one-time code to the grill and watches for it online. This takes up to a minute."
                                 : "Set when the grill was added to the Pit Boss app. For some grills it matches the Pit Boss account password."
            textStyle: TextStyle.Footnote
            color: Theme.palette.inkSecondary
            wrapMode: Text.Wrap
        }
    }
    EmberListRow {
        objectName: "nearbyProblemSection"
        visible: nearby.started && nearby.hasScanner && nearby.problem !== ""
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.section
        ProblemLine {
            objectName: "nearbyProblem"
            showsSymbol: false
            text: nearby.problem
            textStyle: TextStyle.Body
        }
    }
}
