import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A one-line field of a support view, in the host's field look when its support style has one,
// else the controls style's text field. Reports each edit and Return.
Item {
    id: slot

    property var supportStyle: null
    property string text
    property string placeholderText
    property string accessibleName
    property string fieldName
    property bool fieldEnabled: true
    readonly property var field: styled ? styled : builtIn
    property var styled: null

    signal edited(string text)
    signal accepted()

    implicitHeight: field.implicitHeight
    implicitWidth: field.implicitWidth
    Layout.fillWidth: true

    function focusField() {
        slot.field.forceActiveFocus();
    }
    function applyStyle() {
        if (!slot.supportStyle || !slot.supportStyle.field)
            return;
        const made = slot.supportStyle.field.createObject(slot, {
            width: Qt.binding(() => slot.width),
            text: slot.text,
            placeholderText: Qt.binding(() => slot.placeholderText),
            enabled: Qt.binding(() => slot.fieldEnabled),
            objectName: Qt.binding(() => slot.fieldName)
        });
        made.Accessible.name = Qt.binding(() => slot.accessibleName);
        made.textEdited.connect(() => slot.edited(made.text));
        made.accepted.connect(slot.accepted);
        slot.styled = made;
    }

    onTextChanged: {
        if (field.text !== text)
            field.text = text;
    }
    Component.onCompleted: applyStyle()

    TextField {
        id: builtIn

        visible: !slot.styled
        width: slot.width
        objectName: slot.styled ? "" : slot.fieldName
        text: slot.text
        placeholderText: slot.placeholderText
        enabled: slot.fieldEnabled
        Accessible.name: slot.accessibleName
        onTextEdited: slot.edited(text)
        onAccepted: slot.accepted()
    }
}
