import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.Settings

// The preferences of the whole application: the unit (sent to the account too), the account's
// default auto-stop, the tray icon, opening at login and the text size.
ColumnLayout {
    id: section

    // The application model; none in the gallery, where choices change only this device.
    property var app: null
    property AppSettings settings
    property FleetStore store

    readonly property var autoStop: store ? SettingsText.shownAutoStop(store.defaultAutoStop.sending, store.defaultAutoStop.account) : undefined // qmllint disable type
    readonly property var autoStopChoices: SettingsText.autoStopChoices
    readonly property string problem: store && store.accountSettingsProblem ? store.accountSettingsProblem : "" // qmllint disable type

    objectName: "generalSettings"
    spacing: 0

    FleetActions {
        id: actions
        store: section.store
    }
    // qmllint disable
    SmokerListModel {
        id: smokers
        store: section.store
    }
    // qmllint enable

    SettingsSection {
        title: "General"
        problem: section.problem

        EmberListRow {
            Layout.fillWidth: true
            ColumnLayout {
                spacing: Theme.spacing.small
                RowLayout {
                    spacing: Theme.spacing.large
                    StyledText {
                        Layout.fillWidth: true
                        text: "Temperature"
                    }
                    ComboBox {
                        objectName: "unitPicker"
                        model: ["\u00B0F", "\u00B0C"]
                        currentIndex: section.settings && section.settings.unit === "C" ? 1 : 0
                        Accessible.name: "Temperature"
                        Accessible.description: unitNote.text
                        onActivated: index => {
                            const unit = index === 1 ? "C" : "F";
                            if (section.app)
                                section.app.setUnit(unit);
                        }
                    }
                }
                // About the unit, so it stands with the unit rather than under the whole section.
                StyledText {
                    id: unitNote
                    objectName: "unitNote"
                    Layout.fillWidth: true
                    text: "Changes every display, alert, and export. It doesn't change the grill's own screen."
                    textStyle: TextStyle.Footnote
                    color: Theme.palette.inkSecondary
                    wrapMode: Text.Wrap
                }
            }
        }
        EmberListRow {
            objectName: "autoStopRow"
            Layout.fillWidth: true
            visible: section.autoStop !== undefined
            RowLayout {
                spacing: Theme.spacing.large
                StyledText {
                    Layout.fillWidth: true
                    text: "Default auto-stop"
                }
                ComboBox {
                    objectName: "autoStopPicker"
                    model: section.autoStopChoices.map(hours => hours + " hours")
                    // A value outside the list selects nothing.
                    currentIndex: section.autoStopChoices.indexOf(section.autoStop)
                    displayText: currentIndex < 0 ? "" : currentText
                    Accessible.name: "Default auto-stop"
                    onActivated: index => actions.updateAccountSettings(undefined, section.autoStopChoices[index])
                }
            }
        }
    }

    SettingsSection {
        title: "Tray"

        EmberListRow {
            Layout.fillWidth: true
            Switch {
                objectName: "showInMenuBar"
                text: "Show in tray"
                checked: section.settings ? section.settings.showInMenuBar : false
                Accessible.name: text
                onToggled: section.settings.showInMenuBar = checked
            }
        }
        EmberListRow {
            objectName: "noTrayNotice"
            visible: section.app !== null && !section.app.hasTray
            Layout.fillWidth: true
            StyledText {
                text: "This desktop shows no tray, so Cinderly can't appear there."
                wrapMode: Text.Wrap
                color: Theme.palette.inkSecondary
            }
        }
        EmberListRow {
            Layout.fillWidth: true
            // The picker goes under its label when the row has no room for its choice, as at a
            // large text size.
            GridLayout {
                readonly property bool stacked: menuBarLabel.implicitWidth + menuBarPicker.implicitWidth + columnSpacing > width

                id: menuBarRow
                objectName: "menuBarRow"
                columns: stacked ? 1 : 2
                columnSpacing: Theme.spacing.large
                rowSpacing: Theme.spacing.small
                StyledText {
                    id: menuBarLabel
                    Layout.fillWidth: true
                    text: "Tray shows"
                }
                ComboBox {
                    id: menuBarPicker

                    // The first choice stands for no smoker: the most urgent smoke.
                    readonly property var ids: {
                        const list = [""];
                        for (let row = 0; row < smokers.count; ++row)
                            list.push(smokers.keyAt(row));
                        return list;
                    }

                    objectName: "menuBarPicker"
                    Layout.fillWidth: menuBarRow.stacked
                    // Beside its label it may take what the label leaves: half the pane is too
                    // little for the first choice at a large text size.
                    Layout.maximumWidth: menuBarRow.stacked ? menuBarRow.width
                                                            : menuBarRow.width - menuBarLabel.implicitWidth - menuBarRow.columnSpacing
                    model: {
                        const names = ["Most urgent smoke"];
                        for (let row = 0; row < smokers.count; ++row)
                            names.push(smokers.valueAt(row, "name"));
                        return names;
                    }
                    // A smoker the store no longer has selects nothing, and the setting stays.
                    currentIndex: section.settings ? ids.indexOf(section.settings.menuBarSmokerID) : 0
                    displayText: currentIndex < 0 ? "" : currentText
                    Accessible.name: "Tray shows"
                    onActivated: index => section.settings.menuBarSmokerID = ids[index]
                }
            }
        }
        EmberListRow {
            Layout.fillWidth: true
            OpenAtLoginToggle {
                app: section.app
            }
        }
    }

    // Apart from the General section, whose unit row says what the unit changes.
    SettingsSection {
        objectName: "textSizeSection"
        visible: section.app !== null

        EmberListRow {
            Layout.fillWidth: true
            Switch {
                objectName: "largerText"
                text: "Larger text"
                checked: section.app ? SettingsPreferences.largerText : false
                Accessible.name: text
                onToggled: SettingsPreferences.largerText = checked
            }
        }
    }
}
