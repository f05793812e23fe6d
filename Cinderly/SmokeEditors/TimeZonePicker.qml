import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.SmokeEditors

// The zones of the time-zone database, found by any part of their id; this device's zone first.
// Choosing one hands its id to `chosen`; going back changes nothing.
// Delegates read the ids of the file, which this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: picker

    property string selection
    property string query

    signal chosen(string zoneID)
    signal back()

    objectName: "timeZonePicker"
    spacing: Theme.spacing.regular

    RowLayout {
        Layout.fillWidth: true
        Button {
            objectName: "zoneBack"
            text: "Back"
            icon.name: "chevron.left"
            onClicked: picker.back()
        }
        Label {
            Layout.fillWidth: true
            text: "Time Zone"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font: Theme.fonts.text(TextStyle.Headline)
            Accessible.role: Accessible.Heading
        }
    }
    TextField {
        objectName: "zoneSearch"
        Layout.fillWidth: true
        placeholderText: "Search"
        Accessible.name: "Search"
        focus: true
        onTextEdited: picker.query = text
    }
    Button {
        objectName: "deviceZone"
        Layout.fillWidth: true
        text: "This device's zone"
        icon.name: "location"
        flat: true
        onClicked: picker.chosen(EditorTime.deviceZoneID())
    }
    ListView {
        id: zoneList
        objectName: "zoneList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: Theme.iconBox.page * 3
        clip: true
        model: EditorTime.matchingZones(picker.query)
        // One stop of Tab: the arrow keys go through the zones, Return or Space chooses one.
        activeFocusOnTab: true
        function chooseCurrent() {
            if (currentIndex >= 0 && currentIndex < count)
                picker.chosen(model[currentIndex]);
        }
        Keys.onReturnPressed: chooseCurrent()
        Keys.onEnterPressed: chooseCurrent()
        Keys.onSpacePressed: chooseCurrent()
        delegate: ItemDelegate {
            required property string modelData
            width: ListView.view.width
            text: EditorTime.displayZone(modelData)
            Accessible.name: text
            Accessible.checkable: true
            Accessible.checked: modelData === picker.selection
            onClicked: picker.chosen(modelData)
            Symbol {
                size: Theme.fonts.sized(13).pixelSize
                visible: parent.modelData === picker.selection
                anchors.right: parent.right
                anchors.rightMargin: Theme.spacing.large
                anchors.verticalCenter: parent.verticalCenter
                name: "checkmark"
                color: Theme.palette.accent
            }
        }
    }
}
