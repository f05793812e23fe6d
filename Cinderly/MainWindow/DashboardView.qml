import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.MainWindow

// The dashboard: the first section of the main window, one scrolling page that greets the user and
// offers to plan a new smoke.
ScrollView {
    id: page

    objectName: "dashboardView"
    contentWidth: availableWidth

    DashboardLayout {
        id: layout
        width: page.availableWidth
        accessibilitySize: Theme.accessibilitySize
    }

    background: EmberBackground {
        glow: false
    }

    Item {
        width: page.availableWidth
        implicitHeight: column.implicitHeight + column.y + layout.pagePadding + layout.bottomPadding

        ColumnLayout {
            id: column
            objectName: "dashboardColumn"
            width: Math.min(parent.width - 2 * layout.pagePadding, layout.maximumWidth)
            x: (parent.width - width) / 2
            y: layout.pagePadding + layout.extraTopPadding
            spacing: Theme.spacing.page

            GridLayout {
                objectName: "dashboardHeading"
                Layout.fillWidth: true
                columns: layout.headingSideBySide ? 3 : 1
                columnSpacing: Theme.spacing.page
                rowSpacing: Theme.spacing.xxxlarge

                WorkspaceHeading {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    eyebrow: "Your dashboard"
                    title: "Make time for a good smoke."
                    subtitle: "Your plans, temperatures, and notes. All together."
                    titleSize: Theme.fonts.scaled(layout.headingTitleSize, TextStyle.LargeTitle)
                }
                Item {
                    visible: layout.headingSideBySide
                    Layout.preferredWidth: 0
                }
                Button {
                    objectName: "dashboardNewSmoke"
                    Layout.alignment: layout.headingSideBySide ? Qt.AlignVCenter : Qt.AlignLeft
                    highlighted: true
                    text: "New smoke"
                    icon.name: "plus"
                    onClicked: AppModel.newSmokeRequested = true
                }
            }
        }
    }
}
