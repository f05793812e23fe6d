import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Library

// The filter bar outside search: the status chips with their counts, the count of smokes shown with
// Compare and the Filters menu, and Clear filters while any condition or query is set.
// Its delegates and components read its ids, which this qmllint cannot follow into them.
// qmllint disable unqualified
ColumnLayout {
    id: bar

    required property SmokeLibraryModel library

    spacing: 12

    Flickable {
        Layout.fillWidth: true
        implicitHeight: chips.implicitHeight + 2
        contentWidth: chips.implicitWidth + 2
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: chips
            x: 1
            y: 1
            spacing: 8
            Repeater {
                model: bar.library.groups
                delegate: WorkspaceFilter {
                    required property var modelData
                    objectName: "groupChip_" + modelData.group
                    title: modelData.title
                    count: modelData.count
                    selected: modelData.group === bar.library.tabGroup
                    onClicked: bar.library.chooseGroup(modelData.group)
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        StyledText {
            objectName: "libraryCount"
            Layout.fillWidth: true
            text: bar.library.countText
            textStyle: TextStyle.Subheadline
            color: Theme.palette.inkSecondary
        }
        Button {
            objectName: "compareButton"
            visible: bar.library.showsCompare
            enabled: bar.library.compareEnabled
            text: bar.library.selecting ? "Done" : "Compare"
            icon.name: "chart.xyaxis.line"
            onClicked: bar.library.toggleSelecting()
        }
        LibraryFilterMenu {
            library: bar.library
        }
    }

    Button {
        objectName: "clearFilters"
        visible: bar.library.showsClearFilters
        text: "Clear filters"
        onClicked: bar.library.clearFilters()
    }
}
