import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.ServePlanning
import Cinderly.SmokeEditors

// "Edit Details": a smoke's title, foods, notes and rating; Save sends only what changed.
// Pages read the ids of the file, which this qmllint cannot follow into a component.
// qmllint disable unqualified
Item {
    id: sheet

    property FleetStore store
    property string smokeID
    property bool celsius: false

    // The form's title, which takes the keys as the sheet shows.
    property Item titleField: null

    signal closeRequested()

    objectName: "editSmokeForm"
    implicitWidth: 480
    implicitHeight: 600

    function start() {
        stack.pop(null);
        editor.load();
        focusTitle.restart();
    }
    // The title takes the keys once the sheet shows.
    Timer {
        id: focusTitle
        interval: 0
        onTriggered: {
            if (sheet.visible && sheet.titleField)
                sheet.titleField.forceActiveFocus();
        }
    }
    Component.onCompleted: if (visible) start()
    onVisibleChanged: if (visible) start()
    Keys.onEscapePressed: if (!editor.saving) sheet.closeRequested()

    EditDetailsEditor {
        id: editor
        objectName: "editDetailsEditor"
        store: sheet.store
        smokeID: sheet.smokeID
        celsius: sheet.celsius
        onFinished: sheet.closeRequested()
    }
    StackView {
        id: stack
        anchors.fill: parent
        initialItem: form
    }
    Component {
        id: form
        ColumnLayout {
            spacing: Theme.spacing.medium
            EmberSheetToolbar {
                Layout.fillWidth: true
                title: "Edit Details"
                confirmTitle: "Save"
                working: editor.saving
                cancelEnabled: !editor.saving
                onCancelled: sheet.closeRequested()
                onConfirmed: editor.save()
            }
            SheetForm {
                enabled: !editor.saving
                Layout.fillWidth: true
                Layout.fillHeight: true
                SheetSection {
                    Layout.fillWidth: true
                    title: "Title"
                    TextField {
                        id: titleInput
                        objectName: "detailsTitle"
                        Layout.fillWidth: true
                        placeholderText: "Title"
                        font: Theme.fonts.rounded(TextStyle.Title3, Font.DemiBold)
                        text: editor.title
                        Accessible.name: "Title"
                        Component.onCompleted: sheet.titleField = titleInput
                        onTextEdited: {
                            editor.title = text;
                            text = Qt.binding(function() { return editor.title; });
                        }
                    }
                }
                SmokeFoodSection {
                    Layout.fillWidth: true
                    foods: editor.foodList
                    onEditFood: function(food) { stack.push(foodEditor, { food: food }); }
                }
                SheetSection {
                    Layout.fillWidth: true
                    title: "Notes"
                    TextArea {
                        objectName: "detailsNotes"
                        Layout.fillWidth: true
                        placeholderText: "The wood, the rub, or what you'd change next time."
                        wrapMode: TextEdit.Wrap
                        text: editor.notes
                        Accessible.name: "Notes"
                        onTextChanged: if (text !== editor.notes) editor.notes = text
                    }
                }
                SheetSection {
                    Layout.fillWidth: true
                    title: "Rating"
                    // The stars keep their own size; the row is a full control high.
                    Item {
                        implicitWidth: stars.implicitWidth
                        implicitHeight: Math.max(stars.implicitHeight, Theme.controlHeight.standard)
                        StarRating {
                            id: stars
                            objectName: "detailsRating"
                            anchors.verticalCenter: parent.verticalCenter
                            editable: true
                            value: editor.rating > 0 ? editor.rating : null
                            // The editor's choice clears the rating on its own star.
                            onEdited: chosen => editor.chooseStar(chosen === null ? editor.rating : chosen)
                        }
                    }
                }
            }
        }
    }
    Component {
        id: foodEditor
        SmokeFoodEditor {
            onDone: function(food) {
                editor.foodList.upsert(food);
                stack.pop();
            }
            onCancelled: stack.pop()
        }
    }
}
