import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// Holds the add-a-smoker flow's place until the set-up views are built: its title and a way out.
ColumnLayout {
    id: flow

    // The AppModel.presentedSetup identity the flow starts at.
    property string entry

    signal closeRequested()

    objectName: "setupFlowStandIn"
    spacing: Theme.spacing.large

    StyledText {
        Layout.fillWidth: true
        text: "Add a smoker"
        textStyle: TextStyle.Title3
        weight: Font.Bold
        rounded: true
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Item {
        Layout.fillHeight: true
    }
    Button {
        objectName: "closeSetup"
        Layout.alignment: Qt.AlignRight
        text: "Close"
        onClicked: flow.closeRequested()
    }
}
