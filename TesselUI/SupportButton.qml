import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A button of a support view in the host's primary or secondary look when its support style has
// one, else the controls style's button (highlighted for the primary one).
Item {
    id: slot

    property var supportStyle: null
    property bool primary: false
    property string text
    // The name of the symbol before the text, drawn by the controls' style.
    property string symbol
    property string accessibleName: text
    property bool buttonEnabled: true
    property string buttonName
    readonly property var button: styled ? styled : builtIn
    property var styled: null

    signal clicked()

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight
    Layout.preferredWidth: implicitWidth
    Layout.preferredHeight: implicitHeight

    function applyStyle() {
        const look = slot.supportStyle ? (slot.primary ? slot.supportStyle.primaryButton : slot.supportStyle.secondaryButton) : null;
        if (!look)
            return;
        const made = look.createObject(slot, {
            text: Qt.binding(() => slot.text),
            enabled: Qt.binding(() => slot.buttonEnabled),
            objectName: Qt.binding(() => slot.buttonName),
            // Given at creation: a style's button may measure its label only then.
            "icon.name": slot.symbol
        });
        made.icon.name = Qt.binding(() => slot.symbol);
        made.Accessible.name = Qt.binding(() => slot.accessibleName);
        made.clicked.connect(slot.clicked);
        slot.styled = made;
    }

    Component.onCompleted: applyStyle()

    Button {
        id: builtIn

        visible: !slot.styled
        objectName: slot.styled ? "" : slot.buttonName
        text: slot.text
        icon.name: slot.symbol
        highlighted: slot.primary
        enabled: slot.buttonEnabled
        Accessible.name: slot.accessibleName
        onClicked: slot.clicked()
    }
}
