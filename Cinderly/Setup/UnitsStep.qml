import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Setup

// The first run's first screen: degrees Fahrenheit or Celsius. Either tile sets the unit, also the
// one already set, and moves on.
EmberPage {
    id: page

    property SetupFlowModel flow
    readonly property string navigationTitle: ""

    objectName: "unitsStep"
    symbol: "thermometer.medium"
    title: "Temperatures in °F or °C?"
    message: "You can change this later in Settings."

    RowLayout {
        width: parent.width
        spacing: 12

        LayoutRepeater {
            model: [{ unit: "F", label: "°F", name: "Fahrenheit" }, { unit: "C", label: "°C", name: "Celsius" }]

            Button {
                id: tile

                required property var modelData
                readonly property bool selected: page.flow !== null && page.flow.unit === modelData.unit // qmllint disable unqualified

                objectName: "unitTile" + modelData.unit
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Look.variant: Look.Card
                checkable: false
                checked: selected
                Accessible.name: modelData.name
                Accessible.role: Accessible.Button
                Accessible.selected: selected
                onClicked: page.flow.chooseUnit(modelData.unit) // qmllint disable unqualified

                contentItem: Rectangle {
                    implicitHeight: Math.max(88, unitLabel.implicitHeight + 2 * Theme.spacing.large)
                    radius: 22
                    color: tile.selected ? Theme.palette.accent : Theme.palette.subtleFill

                    Text {
                        id: unitLabel
                        anchors.centerIn: parent
                        text: tile.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.fonts.numeral(34, Font.DemiBold, TextStyle.Title)
                        color: tile.selected ? Theme.palette.onAccent : Theme.palette.ink
                    }
                }
            }
        }
    }
}
