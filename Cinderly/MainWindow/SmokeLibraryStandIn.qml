import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem

// Holds the library's place in the main window until the library is built: its heading for the
// selected section.
ScrollView {
    id: page

    property bool searching: false

    objectName: "smokeLibraryStandIn"
    contentWidth: availableWidth

    ColumnLayout {
        x: Theme.spacing.section
        width: page.availableWidth - 2 * Theme.spacing.section
        spacing: Theme.spacing.section

        WorkspaceHeading {
            objectName: "libraryHeading"
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing.section
            eyebrow: "Smokes"
            title: page.searching ? "Search"
                   : AppModel.selectedTab === AppModel.AppTab.now ? "In progress"
                   : AppModel.selectedTab === AppModel.AppTab.upcoming ? "Upcoming"
                   : AppModel.selectedTab === AppModel.AppTab.past ? "Past smokes" : "All smokes"
        }
    }
}
