import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Scenes
import Cinderly.LiveDevice.Gallery

// The tray's popup over the live device views' fixture store (a smoke recording on four grills,
// one of them in alarm), then with nothing in progress.
ColumnLayout {
    spacing: Theme.spacing.xlarge

    LiveDeviceFixture { id: fixture }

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
            objectName: "menuBarEmpty"
            width: implicitWidth
            height: implicitHeight
            unit: "F"
        }
    }
}
