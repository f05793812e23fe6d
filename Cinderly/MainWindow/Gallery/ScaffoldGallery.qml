import QtQuick
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.MainWindow

// The workspace with its header and sections, wide and narrow (the section bar along the bottom),
// then the header and the section buttons on their own: with no alarm, one and several, and a
// selection that is none of the sections.
ColumnLayout {
    id: gallery

    spacing: Theme.spacing.xlarge

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Workspace, wide" }
    MainView {
        Layout.preferredWidth: Math.min(gallery.width, 1180)
        Layout.preferredHeight: Theme.fonts.scaled(780, TextStyle.Body)
        clip: true
        sheets: SheetQueue {}
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Workspace, narrow" }
    MainView {
        Layout.preferredWidth: 600
        Layout.preferredHeight: Theme.fonts.scaled(780, TextStyle.Body)
        clip: true
        sheets: SheetQueue {}
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Header and navigation" }
    WorkspaceHeader {
        Layout.fillWidth: true
        selection: AppModel.AppTab.smokes
    }
    WorkspaceHeader {
        Layout.fillWidth: true
        alarmCount: 1
    }
    WorkspaceHeader {
        Layout.preferredWidth: 600
        wide: false
        alarmCount: 12
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacing.xxlarge

        WorkspaceNavigation {
            selection: AppModel.AppTab.settings
        }
        WorkspaceNavigation {
            selection: AppModel.AppTab.now
        }
    }
    WorkspaceNavigation {
        Layout.preferredWidth: 600
        compact: true
        selection: AppModel.AppTab.search
    }
}
