import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.SmokeDetail

// The page's toolbar: Add Note, Photos, the Export menu (outside the wide layout) and the More
// menu, as the page's model lists them. Items that open a sheet no part of the application offers
// yet are left out.
// Menu items read the toolbar's inputs, which this qmllint cannot follow into a component.
// qmllint disable unqualified
RowLayout {
    id: toolbar

    property var items: []
    property var moreItems: []
    property bool preparingZip: false
    // Symbols alone, where the page is narrow.
    property bool compact: false

    // A symbol alone takes a square of the control's height, as the style's symbol buttons do.
    readonly property real symbolWidth: compact ? Theme.iconBox.control : -1

    signal chosen(string id)

    objectName: "smokeToolbar"
    spacing: Theme.spacing.medium

    function offered(id) {
        switch (id) {
        case "addNote": return SmokeSheetPlaces.has("addNote");
        case "smokeThisAgain":
        case "editSchedule":
        case "logTimes":
        case "editAbout":
        case "addDevice": return SmokeSheetPlaces.has(id);
        }
        return true;
    }

    LayoutRepeater {
        model: toolbar.items.filter(item => item.id !== "export" && toolbar.offered(item.id))
        delegate: Button {
            required property var modelData
            objectName: "toolbar-" + modelData.id
            text: modelData.title
            icon.name: modelData.symbol
            enabled: modelData.enabled
            display: toolbar.compact ? AbstractButton.IconOnly : AbstractButton.TextBesideIcon
            Layout.preferredWidth: toolbar.symbolWidth
            Accessible.name: modelData.title
            onClicked: toolbar.chosen(modelData.id)
        }
    }
    Button {
        objectName: "toolbar-export"
        visible: toolbar.items.some(item => item.id === "export")
        text: "Export"
        icon.name: "square.and.arrow.up"
        display: toolbar.compact ? AbstractButton.IconOnly : AbstractButton.TextBesideIcon
        Layout.preferredWidth: toolbar.symbolWidth
        Accessible.name: "Export"
        onClicked: exportMenu.popup()
        ExportMenu {
            id: exportMenu
            preparingZip: toolbar.preparingZip
            onChosen: id => toolbar.chosen(id)
        }
    }
    Button {
        objectName: "toolbar-more"
        text: "More"
        icon.name: "ellipsis"
        display: toolbar.compact ? AbstractButton.IconOnly : AbstractButton.TextBesideIcon
        Layout.preferredWidth: toolbar.symbolWidth
        Accessible.name: "More"
        onClicked: moreMenu.popup()
        Menu {
            id: moreMenu
            objectName: "moreMenu"
            Repeater {
                model: toolbar.moreItems.filter(item => toolbar.offered(item.id))
                delegate: MenuItem {
                    required property var modelData
                    objectName: "more-" + modelData.id
                    text: modelData.title
                    icon.name: modelData.symbol
                    Look.destructive: modelData.destructive === true
                    enabled: modelData.enabled && modelData.id !== "divider"
                    height: modelData.id === "divider" ? Theme.spacing.medium : implicitHeight
                    onTriggered: modelData.id === "export" ? moreExport.popup() : toolbar.chosen(modelData.id)
                }
            }
        }
        ExportMenu {
            id: moreExport
            preparingZip: toolbar.preparingZip
            onChosen: id => toolbar.chosen(id)
        }
    }
}
