import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.Settings

// One smoker's alert kinds and thresholds. Every change is saved at once; a refused save puts the
// rule back and shows why under the switches.
// The rows' delegates read the page by id.
// qmllint disable unqualified
SettingsForm {
    id: page

    property FleetStore store
    property string smokerID
    property string smokerName
    property string unit: "F"
    // The first load ended, whether or not it brought rules.
    readonly property bool loaded: rules.loaded

    title: smokerName

    // qmllint disable
    AlertRulesModel {
        id: rules
        store: page.store
        smokerID: page.smokerID
        unit: page.unit
    }
    // qmllint enable

    SettingsSection {
        visible: !rules.loaded
        EmberListRow {
            Layout.fillWidth: true
            BusyIndicator {
                objectName: "rulesLoading"
                running: visible
            }
        }
    }
    SettingsSection {
        visible: rules.loaded && rules.count === 0 // qmllint disable
        EmberListRow {
            Layout.fillWidth: true
            StyledText {
                objectName: "rulesLoadFailure"
                text: rules.problem !== "" ? rules.problem : "Cinderly couldn't load the alerts for " + page.smokerName + "."
                color: Theme.palette.inkSecondary
                wrapMode: Text.Wrap
            }
        }
    }
    // qmllint disable unqualified
    SettingsSection {
        objectName: "kindsSection"
        visible: rules.loaded && rules.count > 0 // qmllint disable
        problem: rules.problem

        LayoutRepeater {
            model: rules
            // qmllint disable unqualified
            delegate: EmberListRow {
                id: kindRow

                required property string kind
                required property string label
                required property bool enabled

                Layout.fillWidth: true
                Switch {
                    objectName: "kind." + kindRow.kind
                    text: kindRow.label
                    checked: kindRow.enabled
                    Accessible.name: text
                    onToggled: rules.setEnabled(kindRow.kind, checked)
                }
            }
        }
    }
    // qmllint disable unqualified
    SettingsSection {
        title: "Thresholds"
        visible: rules.loaded && rules.count > 0 // qmllint disable

        LayoutRepeater {
            model: rules
            delegate: ColumnLayout {
                id: thresholdRow

                required property string kind
                required property var threshold
                required property var degrees
                required property var degreeChoices
                required property var durationMinutes
                required property var durationChoices

                Layout.fillWidth: true
                spacing: 0
                visible: threshold !== undefined && threshold !== null

                EmberListRow {
                    Layout.fillWidth: true
                    RowLayout {
                        StyledText {
                            Layout.fillWidth: true
                            text: thresholdRow.threshold === "nearing" ? "Nearing target" : "Hot or cold by"
                        }
                        ComboBox {
                            objectName: "threshold." + thresholdRow.kind
                            model: (thresholdRow.degreeChoices || []).map(value => value + "\u00B0" + page.unit)
                            currentIndex: (thresholdRow.degreeChoices || []).indexOf(thresholdRow.degrees)
                            Accessible.name: thresholdRow.threshold === "nearing" ? "Nearing target" : "Hot or cold by"
                            onActivated: index => rules.setDegrees(thresholdRow.kind, thresholdRow.degreeChoices[index])
                        }
                    }
                }
                EmberListRow {
                    Layout.fillWidth: true
                    visible: thresholdRow.durationMinutes !== undefined && thresholdRow.durationMinutes !== null
                    RowLayout {
                        StyledText {
                            Layout.fillWidth: true
                            text: "For"
                        }
                        ComboBox {
                            objectName: "duration." + thresholdRow.kind
                            model: (thresholdRow.durationChoices || []).map(value => value + " min")
                            currentIndex: (thresholdRow.durationChoices || []).indexOf(thresholdRow.durationMinutes)
                            Accessible.name: "For"
                            onActivated: index => rules.setDuration(thresholdRow.kind, thresholdRow.durationChoices[index])
                        }
                    }
                }
            }
        }
    }
}
