import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem

// A window of the application in the controls style: an application window with its menu bar over
// a page with a header and a pane, holding the main window's raiser and the window keys as a
// secondary window does.
// A page holds no window, so the window stays hidden and its own items are drawn in the frame.
ColumnLayout {
    id: page

    spacing: Theme.spacing.large

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Window frame" }
    Item {
        id: frame

        Layout.preferredWidth: 720
        Layout.preferredHeight: 420
        clip: true

        Rectangle {
            anchors.fill: parent
            color: window.color
        }

        ApplicationWindow {
            id: window

            width: frame.width
            height: frame.height
            visible: false
            title: "Brisket night"

            menuBar: MenuBar {
                Menu { title: "File" }
                Menu { title: "Edit" }
                Menu { title: "Smoke" }
                Menu { title: "Window" }
                Menu { title: "Help" }
            }

            MainWindowRaiser {}
            WindowShortcuts {}
            WindowCloseKeys {}

            Page {
                anchors.fill: parent
                title: window.title
                header: ToolBar {
                    StyledText {
                        anchors.centerIn: parent
                        text: window.title
                        textStyle: TextStyle.Headline
                    }
                }

                Pane {
                    anchors.fill: parent
                    ColumnLayout {
                        spacing: Theme.spacing.regular
                        StyledText {
                            Layout.fillWidth: true
                            text: "Preheat"
                            textStyle: TextStyle.Title3
                        }
                        StyledText {
                            Layout.fillWidth: true
                            text: "The smoker is heating up to 225°. The brisket goes on once it holds there for ten minutes."
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }

        // The window's root item, with the background, menu bar and content the window holds, placed
        // as the window places them when it is shown and resized.
        Component.onCompleted: {
            const root = window.contentItem.parent;
            root.parent = frame;
            root.width = Qt.binding(() => frame.width);
            root.height = Qt.binding(() => frame.height);
            window.menuBar.width = Qt.binding(() => frame.width);
            window.contentItem.y = Qt.binding(() => window.menuBar.height);
            window.contentItem.width = Qt.binding(() => frame.width);
            window.contentItem.height = Qt.binding(() => frame.height - window.menuBar.height);
        }
        // The window's edge, over what it holds.
        Rectangle {
            anchors.fill: parent
            z: 1
            color: "transparent"
            border.color: Theme.palette.hairline
        }

        // Handed back, so that the window takes its items with it.
        Component.onDestruction: window.contentItem.parent.parent = null
    }
}
