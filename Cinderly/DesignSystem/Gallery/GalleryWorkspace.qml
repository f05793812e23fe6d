import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// The Workspace kit: controls, headings, empty state, filters and the segmented picker.
ColumnLayout {
    spacing: 14

    WorkspaceSectionHeading {
        Layout.fillWidth: true
        title: "Workspace"
        actionTitle: "All smokes"
        hasAction: true
    }
    Flow {
        Layout.fillWidth: true
        spacing: 10
        Button { text: "Cancel" }
        Button { text: "New smoke"; highlighted: true }
        Button { icon.name: "plus"; display: AbstractButton.IconOnly; highlighted: true; width: Theme.iconBox.control }
        WorkspaceFilter { title: "All"; count: 1234; selected: true }
        WorkspaceFilter { title: "Planned"; count: 3 }
        WorkspaceFilter { title: "Done" }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Switch { Layout.fillWidth: true; text: "Alerts on this computer"; checked: true }
            TextField { Layout.fillWidth: true; placeholderText: "Name of the smoke" }
            WorkspaceSegments {
                id: range
                Layout.fillWidth: true
                title: "Range"
                selection: "2h"
                options: [{ value: "30m", title: "30 min" }, { value: "2h", title: "2 h" },
                          { value: "6h", title: "6 h" }, { value: "all", title: "Whole smoke" }]
                onActivated: (value) => range.selection = value
            }
            Button {
                Look.variant: Look.Card
                Layout.fillWidth: true
                contentItem: ColumnLayout {
                    StyledText { Layout.margins: 16; text: "A card that acts as a button"; textStyle: TextStyle.Headline }
                }
            }
        }
        WorkspaceEmpty {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            symbol: "flame"
            title: "No smokes yet"
            message: "Plan a smoke and Cinderly follows it from the first reading to the last."
            actionTitle: "Plan a smoke"
            hasAction: true
        }
    }
}
