import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Charts.Gallery

// Every style and status view of the design system on one scrolling page; the switches at the top
// change the appearance and the text size of the whole page.
Item {
    id: gallery

    // Set by the program: dark(bool) and largeText(bool) change the page's Theme.
    property var shell

    implicitWidth: 1100
    implicitHeight: 900

    EmberBackground {
        anchors.fill: parent
        glow: true
    }
    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: scroll.availableWidth - 64
            x: 32
            spacing: 28

            Item { Layout.preferredHeight: 4 }
            RowLayout {
                Layout.fillWidth: true
                spacing: 24
                WorkspaceHeading {
                    Layout.fillWidth: true
                    eyebrow: "Cinderly"
                    title: "Design system"
                    subtitle: "Every style and status view, in the appearance and text size set here."
                }
                Switch {
                    text: "Dark"
                    checked: Theme.dark
                    onToggled: if (gallery.shell) gallery.shell.dark(checked)
                }
                Switch {
                    text: "Large text"
                    checked: Theme.accessibilitySize
                    onToggled: if (gallery.shell) gallery.shell.largeText(checked)
                }
            }
            GalleryStatus { Layout.fillWidth: true }
            GalleryEmber { Layout.fillWidth: true }
            GalleryWorkspace { Layout.fillWidth: true }
            GallerySettings { Layout.fillWidth: true }
            GalleryCharts { Layout.fillWidth: true }
            GalleryWidgets { Layout.fillWidth: true }
            Item { Layout.preferredHeight: 32 }
        }
    }
}
