import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Widgets

// A widget's settings: the smoker it shows and its size; another widget, or this one removed.
Window {
    id: window

    required property WidgetSettingsModel settings

    width: 380
    height: content.implicitHeight + 2 * Theme.spacing.card
    minimumWidth: 320
    color: Theme.palette.windowBackground
    title: "Smoker"

    // A secondary window: Escape and Ctrl+W, what every desktop closes a window with, close it as
    // Done does.
    Shortcut {
        objectName: "closeSettingsShortcut"
        sequences: ["Escape", "Ctrl+W"]
        onActivated: window.close()
    }

    ColumnLayout {
        id: content
        x: Theme.spacing.card
        y: Theme.spacing.card
        width: window.width - 2 * Theme.spacing.card
        spacing: Theme.spacing.xlarge

        WorkspaceHeading {
            Layout.fillWidth: true
            eyebrow: "Widget"
            title: "Smoker"
        }
        StyledText {
            Layout.fillWidth: true
            text: "The food's temperature and the grill's, with the setpoint and a quick note."
            textStyle: TextStyle.Subheadline
            color: Theme.palette.inkSecondary
            wrapMode: Text.Wrap
        }
        Label {
            text: "Smoker"
        }
        ComboBox {
            objectName: "smokerChoice"
            Layout.fillWidth: true
            model: window.settings.smokers
            textRole: "label"
            currentIndex: window.settings.smokerIndex
            onActivated: index => window.settings.chooseSmoker(index)
        }
        Label {
            text: "Size"
        }
        ComboBox {
            objectName: "sizeChoice"
            Layout.fillWidth: true
            model: window.settings.sizes
            currentIndex: window.settings.sizeIndex
            onActivated: index => window.settings.chooseSize(index)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.regular

            Button {
                objectName: "addWidget"
                text: "Add Widget"
                onClicked: window.settings.addWidget()
            }
            Button {
                objectName: "removeWidget"
                text: "Remove Widget"
                enabled: window.settings.removable
                onClicked: window.settings.removeWidget()
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "done"
                text: "Done"
                highlighted: true
                onClicked: window.close()
            }
        }
    }
}
