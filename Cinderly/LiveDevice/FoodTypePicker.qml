import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.LiveDevice

// Picks the type of a food: a catalogue type by category, found by its label, or one of the
// user's own. The choice goes to `chosen`; leaving any other way changes nothing.
// A row reads the picker's ids, which this qmllint cannot follow into a component.
// qmllint disable unqualified
LiveSheet {
    id: picker

    // A catalogue id, or "custom".
    property string selection
    property string query
    // (selection, customType): customType is undefined for a catalogue type.
    signal chosen(string selection, var customType)

    objectName: "foodTypePicker"
    title: "Food Type"
    onAboutToShow: {
        query = ""
        customField.text = ""
    }

    contentItem: ColumnLayout {
        spacing: 10
        TextField {
            objectName: "foodSearch"
            Layout.fillWidth: true
            placeholderText: "Search"
            Accessible.name: "Search"
            onTextEdited: picker.query = text
        }
        RowLayout {
            Layout.fillWidth: true
            TextField {
                id: customField
                objectName: "customType"
                Layout.fillWidth: true
                placeholderText: "Something else"
                Accessible.name: "Something else"
            }
            Button {
                objectName: "useCustom"
                text: "Use"
                font.bold: true
                enabled: FoodTypeChoices.canUse(customField.text)
                Accessible.name: "Use"
                onClicked: {
                    picker.chosen("custom", FoodTypeChoices.customType(customField.text))
                    picker.accept()
                }
            }
        }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: FoodTypeChoices.sections(picker.query)
            spacing: 8
            delegate: ColumnLayout {
                id: section
                required property var modelData
                width: ListView.view.width
                spacing: 0
                Text {
                    text: section.modelData.category
                    textFormat: Text.PlainText
                    font: Theme.fonts.text(TextStyle.Headline)
                    color: Theme.palette.ink
                    Accessible.role: Accessible.Heading
                }
                LayoutRepeater {
                    model: section.modelData.types
                    delegate: ItemDelegate {
                        id: row
                        required property var modelData
                        objectName: "foodType-" + row.modelData.id
                        Layout.fillWidth: true
                        Accessible.name: row.modelData.label
                        Accessible.selected: picker.selection === row.modelData.id
                        onClicked: {
                            picker.chosen(row.modelData.id, undefined)
                            picker.accept()
                        }
                        contentItem: RowLayout {
                            Text {
                                Layout.fillWidth: true
                                text: row.modelData.label
                                textFormat: Text.PlainText
                                color: Theme.palette.ink
                            }
                            Symbol {
                                size: Theme.fonts.sized(13).pixelSize
                                visible: picker.selection === row.modelData.id
                                name: "checkmark"
                                color: Theme.palette.accent
                            }
                        }
                    }
                }
            }
        }
    }
}
