import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// Holds the new-smoke sheet's place until the smoke editors are built: its title and a way out.
ColumnLayout {
    id: sheet

    signal created(string smokeID)
    signal closeRequested()

    objectName: "newSmokeStandIn"
    spacing: Theme.spacing.large

    StyledText {
        Layout.fillWidth: true
        text: "New smoke"
        textStyle: TextStyle.Title3
        weight: Font.Bold
        rounded: true
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Button {
        objectName: "cancelNewSmoke"
        Layout.alignment: Qt.AlignRight
        text: "Cancel"
        onClicked: sheet.closeRequested()
    }
}
