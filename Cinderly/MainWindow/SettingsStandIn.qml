import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// Holds the settings section's place in the main window until the settings views are built.
ScrollView {
    id: page

    objectName: "settingsStandIn"
    contentWidth: availableWidth

    ColumnLayout {
        x: Theme.spacing.section
        width: page.availableWidth - 2 * Theme.spacing.section
        spacing: Theme.spacing.section

        WorkspaceHeading {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing.section
            eyebrow: "Cinderly"
            title: "Settings"
        }
    }
}
