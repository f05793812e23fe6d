import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import CinderlyGallery

// The gallery's window: its pages in a segmented bar, the appearance, text size and contrast of
// every page set at the top, and the chosen page scrolling below.
Item {
    id: gallery

    // Set by the program: the pages and dark(bool), largeText(bool), increasedContrast(bool).
    required property GalleryShell shell

    implicitWidth: 1280
    implicitHeight: 800

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.windowBackground
    }
    ColumnLayout {
        id: chrome
        x: Theme.spacing.wide
        width: parent.width - 2 * Theme.spacing.wide
        spacing: Theme.spacing.large

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing.large
            spacing: Theme.spacing.page

            WorkspaceHeading {
                Layout.fillWidth: true
                eyebrow: "Cinderly"
                title: "Design system"
            }
            Switch {
                text: "Dark"
                checked: Theme.dark
                onToggled: gallery.shell.dark(checked)
            }
            Switch {
                text: "Large text"
                checked: Theme.accessibilitySize
                onToggled: gallery.shell.largeText(checked)
            }
            Switch {
                text: "Increased contrast"
                checked: Theme.increasedContrast
                onToggled: gallery.shell.increasedContrast(checked)
            }
        }
        TabBar {
            id: pageBar
            Layout.fillWidth: true

            Repeater {
                model: gallery.shell.pages

                TabButton {
                    required property string modelData
                    text: modelData
                }
            }
        }
    }
    ScrollView {
        id: scroll
        anchors.top: chrome.bottom
        anchors.topMargin: Theme.spacing.large
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: availableWidth

        GalleryFrame {
            width: scroll.availableWidth
            pageFile: gallery.shell.pageFile(gallery.shell.pages[pageBar.currentIndex])
        }
    }
}
