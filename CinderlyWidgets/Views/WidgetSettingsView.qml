import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Widgets

// What a widget's settings window shows: the smoker the widget shows and its size; another widget,
// or this one removed; Done.
ColumnLayout {
    id: content

    required property WidgetSettingsModel settings

    signal done()

    // The least width its buttons need side by side; the texts above wrap to any width.
    readonly property real leastWidth: actions.implicitWidth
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
        model: content.settings.smokers
        textRole: "label"
        currentIndex: content.settings.smokerIndex
        onActivated: index => content.settings.chooseSmoker(index)
    }
    Label {
        text: "Size"
    }
    ComboBox {
        objectName: "sizeChoice"
        Layout.fillWidth: true
        model: content.settings.sizes
        currentIndex: content.settings.sizeIndex
        onActivated: index => content.settings.chooseSize(index)
    }
    RowLayout {
        id: actions
        Layout.fillWidth: true
        spacing: Theme.spacing.regular

        Button {
            objectName: "addWidget"
            text: "Add Widget"
            onClicked: content.settings.addWidget()
        }
        Button {
            objectName: "removeWidget"
            text: "Remove Widget"
            enabled: content.settings.removable
            onClicked: content.settings.removeWidget()
        }
        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "done"
            text: "Done"
            highlighted: true
            onClicked: content.done()
        }
    }
}
