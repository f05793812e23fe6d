import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.ServePlanning
import Cinderly.SmokeEditors

// The smokers a new smoke records on, one row each, with the chooser of each row.
// Delegates read the ids of the file, which this qmllint cannot follow into a component.
// qmllint disable unqualified
SheetSection {
    id: section

    required property DeviceDraftListModel devices

    // Asks the host to show the chooser of a row.
    signal showChoice(int row, string selection)
    signal addSmoker()

    title: "Devices"
    footer: devices.footer

    LayoutRepeater {
        model: section.devices.rows
        delegate: DeviceChoiceField {
            required property var modelData
            required property int index
            Layout.fillWidth: true
            title: "Smoker"
            symbol: "flame"
            value: modelData.value
            interactive: modelData.interactive
            onClicked: section.showChoice(index, modelData.smokerID)
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: deviceMenu.popup()
            }
            Menu {
                id: deviceMenu
                MenuItem {
                    text: "Remove"
                    onTriggered: section.devices.remove(index)
                }
            }
        }
    }
    Button {
        objectName: "addDevice"
        visible: section.devices.canAdd
        text: "Add Device"
        icon.name: "plus.circle"
        flat: true
        onClicked: section.devices.add()
    }
    Button {
        objectName: "addSmoker"
        visible: section.devices.offersAddSmoker
        text: "Add a Smoker…"
        icon.name: "plus"
        flat: true
        onClicked: section.addSmoker()
    }
}
