import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Scenes
import Cinderly.Scenes.Gallery
import Cinderly.LiveDevice.Gallery

// The tray's popup over the live device views' fixture store (a smoke recording on four grills,
// one of them in alarm), then with the other smokes in progress and the next one, then a smoke
// just started whose lead caption is cut, then with nothing in progress; the windows' menu bar; and the card of the check-a-smoke answer in each kind
// of state.
ColumnLayout {
    spacing: Theme.spacing.xlarge

    LiveDeviceFixture { id: fixture }
    MenuBarGalleryFixture { id: busy }
    MenuBarNewSmokeFixture { id: butts }
    CookSnippetFixture { id: snippets }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Menu bar" }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spacing.xxlarge

        MenuBarContent {
            objectName: "menuBarSmoke"
            width: implicitWidth
            height: implicitHeight
            store: fixture.store
            unit: "F"
        }
        MenuBarContent {
            objectName: "menuBarBusy"
            width: implicitWidth
            height: implicitHeight
            store: busy.store
            unit: "F"
            menuBarSmokerID: "smoker-backyard"
        }
        MenuBarContent {
            objectName: "menuBarNewSmoke"
            width: implicitWidth
            height: implicitHeight
            store: butts.store
            unit: "F"
        }
        MenuBarContent {
            objectName: "menuBarEmpty"
            width: implicitWidth
            height: implicitHeight
            unit: "F"
        }
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Window menus" }
    CinderlyMenuBar {
        objectName: "windowMenus"
        Layout.fillWidth: true
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Check a Smoke" }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spacing.xxlarge

        Repeater {
            model: snippets.snippets
            delegate: CookSnippetView {
                required property var modelData
                required property int index

                objectName: "cookSnippet" + index
                snippet: modelData
            }
        }
    }
}
