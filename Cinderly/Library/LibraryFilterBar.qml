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

    // The chips in a strip that scrolls sideways when they do not fit. It reaches past its place on
    // every side by room for the focused chip's ring, which its clip would cut, and the chips keep
    // their place at the column's edge.
    Item {
        Layout.fillWidth: true
        implicitHeight: chips.implicitHeight

        Flickable {
            id: chipStrip
            readonly property real ringRoom: Theme.spacing.xsmall

            x: -ringRoom
            y: -ringRoom
            width: parent.width + 2 * ringRoom
            height: chips.implicitHeight + 2 * ringRoom
            contentWidth: chips.implicitWidth + 2 * ringRoom
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: chips
                x: chipStrip.ringRoom
                y: chipStrip.ringRoom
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
