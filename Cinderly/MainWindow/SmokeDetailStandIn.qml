import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// Holds the place of a smoke's page in the main window until the smoke page is built.
ScrollView {
    id: page

    property string smokeID

    objectName: "smokeDetailStandIn"
    contentWidth: availableWidth

    ColumnLayout {
        x: Theme.spacing.section
        width: page.availableWidth - 2 * Theme.spacing.section
        spacing: Theme.spacing.section

        WorkspaceHeading {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing.section
            eyebrow: "Smoke"
            title: "Smoke"
        }
    }
}
