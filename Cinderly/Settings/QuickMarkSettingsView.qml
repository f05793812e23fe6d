import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Settings

// Each picker's delegate reads the pane by id.
// qmllint disable unqualified
// The two quick-note presets, each left to the default pair or set to one preset.
SettingsForm {
    id: pane

    property AppSettings settings
    readonly property var choices: SettingsText.quickMarkChoices

    title: "Quick Notes"

    SettingsSection {
        footer: "By default: On the smoker and Spritzed until the smoke has an On the smoker note, then Spritzed and Wrapped."

        LayoutRepeater {
            model: [{ title: "First", slot: 0 }, { title: "Second", slot: 1 }]
            delegate: EmberListRow {
                id: slotRow
                required property var modelData
                Layout.fillWidth: true
                RowLayout {
                    spacing: Theme.spacing.large
                    StyledText {
                        Layout.fillWidth: true
                        text: slotRow.modelData.title
                    }
                    ComboBox {
                        id: picker
                        objectName: "quickMarkSlot" + slotRow.modelData.slot
                        readonly property string shown: pane.settings ? SettingsText.quickMarkInSlot(pane.settings.quickMarks, slotRow.modelData.slot) : ""
                        model: SettingsText.quickMarkChoices
                        textRole: "label"
                        valueRole: "kind"
                        currentIndex: pane.choices.findIndex(choice => choice.kind === shown)
                        Accessible.name: slotRow.modelData.title
                        // Each preset with its symbol, as the notes it makes show it.
                        delegate: ItemDelegate {
                            id: choice
                            required property var modelData
                            required property int index
                            objectName: "quickMarkChoice-" + (modelData.kind || "default")
                            width: ListView.view ? ListView.view.width : implicitWidth
                            text: modelData.label
                            icon.name: modelData.symbol
                            font.weight: picker.currentIndex === index ? Font.DemiBold : Font.Normal
                            highlighted: picker.highlightedIndex === index
                            hoverEnabled: picker.hoverEnabled
                        }
                        onActivated: index => {
                            pane.settings.quickMarks = SettingsText.choosingQuickMark(pane.settings.quickMarks, slotRow.modelData.slot,
                                                                                      pane.choices[index].kind);
                        }
                    }
                }
            }
        }
    }
}
