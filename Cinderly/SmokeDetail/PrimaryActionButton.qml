import QtQuick
import QtQuick.Controls
import Cinderly.DesignSystem

// The smoke's one next step as a button: start the next phase, finish, or add a first phase; its
// context menu offers the same step at an earlier time.
Button {
    id: button

    // SmokeDetailModel's primaryAction; empty: no button.
    property var primary: ({})
    // Spans the width given (phone and wide); else keeps its natural width.
    property bool fullWidth: true
    // "phone", "column" or "wide": lower in the phone layout.
    property string layout: "phone"

    signal run()
    signal earlier()

    objectName: "primaryAction"
    visible: primary.title !== undefined
    text: primary.title || ""
    icon.name: primary.symbol || ""
    enabled: primary.enabled === true
    Look.variant: Look.EmberPrimary
    Look.minimumHeight: layout === "phone" ? Theme.controlHeight.medium : Theme.controlHeight.standard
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
