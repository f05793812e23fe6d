import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.LiveDevice
import Cinderly.Fleet

// One card per food probe of the smoker's model, two columns (one at an accessibility text size).
// A delegate reads the view's ids, which this qmllint cannot follow into a component.
// qmllint disable unqualified
GridLayout {
    id: grid

    property FleetStore store
    property string smokerID
    property string cookID
    property string unit: "F"
    property string deviceName
    // At the ordinary text sizes.
    property int columnCount: 2

    signal probeTapped(int index)

    columns: Theme.accessibilitySize ? 1 : grid.columnCount
    columnSpacing: 12
    rowSpacing: 12

    LayoutRepeater {
        model: ProbeCardModel {
            store: grid.store
            smokerID: grid.smokerID
            cookID: grid.cookID
            unit: grid.unit
            deviceName: grid.deviceName
        }
        delegate: ProbeCard {
            id: card
            Layout.fillWidth: true
            Layout.preferredWidth: 10
            Layout.minimumWidth: 10
            onClicked: grid.probeTapped(card.index)
        }
    }
}
