import QtQuick
import QtQuick.Controls

// The smoke's one next step as a button: start the next phase, finish, or add a first phase; its
// context menu offers the same step at an earlier time.
Button {
    id: button

    // SmokeDetailModel's primaryAction; empty: no button.
    property var primary: ({})
    property bool fullWidth: true

    signal run()
    signal earlier()

    objectName: "primaryAction"
    visible: primary.title !== undefined
    text: primary.title || ""
    icon.name: primary.symbol || ""
    enabled: primary.enabled === true
    highlighted: true
    Accessible.name: text

    TapHandler {
        acceptedButtons: Qt.RightButton
        enabled: button.primary.earlierTitle !== undefined
        onTapped: earlierMenu.popup()
    }
    Menu {
        id: earlierMenu
        MenuItem {
            objectName: "earlierAction"
            text: button.primary.earlierTitle || ""
            icon.name: "clock.arrow.circlepath"
            onTriggered: button.earlier()
        }
    }
    onClicked: run()
}
