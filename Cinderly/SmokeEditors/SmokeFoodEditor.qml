import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.LiveDevice
import Cinderly.ServePlanning
import Cinderly.SmokeEditors

// One food: its type, label, weight with its unit, and notes. Done checks the typed weight and
// hands the food back; Cancel drops every change.
ColumnLayout {
    id: editor

    property var food: ({})

    signal done(var food)
    signal cancelled()

    objectName: "foodEditor"
    spacing: Theme.spacing.regular

    function finish() {
        if (model.done())
            editor.done(model.food());
    }

    Component.onCompleted: model.load(editor.food)

    FoodEditorModel {
        id: model
    }
    EmberSheetToolbar {
        Layout.fillWidth: true
        title: "Food"
        confirmTitle: "Done"
        onCancelled: editor.cancelled()
        onConfirmed: editor.finish()
    }
    SheetForm {
        Layout.fillWidth: true
        Layout.fillHeight: true
        SheetSection {
            Layout.fillWidth: true
            title: "Food"
            AbstractButton {
                id: foodTypeButton
                objectName: "foodType"
                Layout.fillWidth: true
                implicitHeight: Math.max(typeRow.implicitHeight, Theme.controlHeight.standard)
                Accessible.role: Accessible.Button
                Accessible.name: "Type, " + model.typeName
                onClicked: typePicker.open()
                background: Item {
                    FocusRing {
                        shown: foodTypeButton.visualFocus
                        inside: true
                        ringRadius: Theme.radius.small
                    }
                }
                contentItem: RowLayout {
                    id: typeRow
                    Label {
                        Layout.fillWidth: true
                        text: "Type"
                        textFormat: Text.PlainText
                    }
                    Text {
                        text: model.typeName
                        textFormat: Text.PlainText
                        font: Theme.fonts.sized(13)
                        color: Theme.palette.inkSecondary
                    }
                    Symbol {
                        size: Theme.fonts.sized(13).pixelSize
                        name: "chevron.right"
                        color: Theme.palette.inkTertiary
                    }
                }
            }
            TextField {
                objectName: "foodLabel"
                Layout.fillWidth: true
                placeholderText: "Label, such as Prime packer"
                text: model.label
                Accessible.name: "Label"
                onTextEdited: {
                    model.label = text;
                    text = Qt.binding(function() { return model.label; });
                }
            }
        }
        SheetSection {
            Layout.fillWidth: true
            title: "Weight"
            problem: model.weightProblem
            RowLayout {
                Layout.fillWidth: true
                TextField {
                    objectName: "weightField"
                    Layout.fillWidth: true
                    placeholderText: "Weight"
                    text: model.weightText
                    Accessible.name: "Weight"
                    onTextEdited: model.weightText = text
                    onAccepted: editor.finish()
                }
                WorkspaceSegments {
                    objectName: "weightUnit"
                    Layout.preferredWidth: Theme.iconBox.page + Theme.spacing.wide
                    title: "Unit"
                    selection: model.weightUnit
                    options: [{ value: "lb", title: "lb" }, { value: "kg", title: "kg" }]
                    onActivated: function(value) { model.weightUnit = value; }
                }
            }
        }
        SheetSection {
            Layout.fillWidth: true
            title: "Notes"
            TextArea {
                objectName: "foodNotes"
                Layout.fillWidth: true
                placeholderText: "Notes"
                wrapMode: TextEdit.Wrap
                text: model.notes
                Accessible.name: "Notes"
                onTextChanged: if (text !== model.notes) model.notes = text
            }
        }
    }
    FoodTypePicker {
        id: typePicker
        parent: Overlay.overlay
        selection: model.foodType
        onChosen: function(selection, customType) { model.chooseType(selection, customType); }
    }
}
