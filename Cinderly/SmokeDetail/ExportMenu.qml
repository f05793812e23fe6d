import QtQuick
import QtQuick.Controls

// The two exports of a smoke; the ZIP is offered once at a time.
Menu {
    id: menu

    property bool preparingZip: false

    signal chosen(string id)

    objectName: "exportMenu"

    MenuItem {
        objectName: "exportJSON"
        text: "Export JSON"
        icon.name: "doc.text"
        onTriggered: menu.chosen("exportJSON")
    }
    MenuItem {
        objectName: "exportZip"
        text: menu.preparingZip ? "Preparing ZIP…" : "Export ZIP with Photos"
        icon.name: "photo.on.rectangle"
        enabled: !menu.preparingZip
        onTriggered: menu.chosen("exportZip")
    }
}
