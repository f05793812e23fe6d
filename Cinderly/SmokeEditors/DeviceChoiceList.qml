import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.ServePlanning

// The options of a choice, the chosen one checked; choosing one hands its value back.
// Delegates read the ids of the file, which this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: list

    property string title
    property var options: []
    property string selection

    signal chosen(string value)
    signal back()

    objectName: "device-choice-list-" + title
    spacing: Theme.spacing.regular

    RowLayout {
        Layout.fillWidth: true
        Button {
            objectName: "choiceBack"
            text: "Back"
            icon.name: "chevron.left"
            onClicked: list.back()
        }
        Label {
            Layout.fillWidth: true
            text: list.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font: Theme.fonts.text(TextStyle.Headline)
            Accessible.role: Accessible.Heading
        }
    }
    SheetSection {
        Layout.fillWidth: true
        LayoutRepeater {
            model: list.options
            delegate: AbstractButton {
                id: option
                required property var modelData
                readonly property bool selected: modelData.value === list.selection

                objectName: "device-option-" + modelData.title
                Layout.fillWidth: true
                implicitHeight: Math.max(optionRow.implicitHeight, Theme.controlHeight.standard)
                Accessible.role: Accessible.Button
                Accessible.name: modelData.title
                Accessible.checkable: true
                Accessible.checked: selected
                onClicked: list.chosen(modelData.value)
                background: Item {
                    FocusRing {
                        shown: option.visualFocus
                        inside: true
                        ringRadius: Theme.radius.small
                    }
                }
                contentItem: RowLayout {
                    id: optionRow
                    spacing: Theme.spacing.large
                    Text {
                        Layout.fillWidth: true
                        text: option.modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.fonts.sized(13)
                        color: Theme.palette.ink
                    }
                    Symbol {
                        size: Theme.fonts.sized(13).pixelSize
                        visible: option.selected
                        name: "checkmark"
                        color: Theme.palette.accent
                    }
                }
            }
        }
    }
    Item {
        Layout.fillHeight: true
    }
}
