import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Setup

// One temperature of the simulation with lower and raise buttons, shown in the user's unit.
EmberListRow {
    id: row

    required property SimulatorModel editor
    required property string field
    required property string title

    objectName: "stepper_" + field

    RowLayout {
        spacing: Theme.spacing.medium
        StyledText {
            Layout.fillWidth: true
            text: row.title
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "lower_" + row.field
            flat: true
            display: AbstractButton.IconOnly
            icon.name: "minus.circle"
            text: "Lower " + row.title.toLowerCase()
            enabled: row.editor.unit !== "" && row.editor.canLower(row.field)
            Accessible.name: text
            onClicked: row.editor.lower(row.field)
        }
        StyledText {
            objectName: "value_" + row.field
            Layout.minimumWidth: 66
            horizontalAlignment: Text.AlignHCenter
            text: row.editor.unit !== "" ? row.editor.valueText(row.field) : ""
            rounded: true
        }
        Button {
            objectName: "raise_" + row.field
            flat: true
            display: AbstractButton.IconOnly
            icon.name: "plus.circle"
            text: "Raise " + row.title.toLowerCase()
            enabled: row.editor.unit !== "" && row.editor.canRaise(row.field)
            Accessible.name: text
            onClicked: row.editor.raise(row.field)
        }
    }
}
