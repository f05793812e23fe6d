import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Charts

// Under the smoke chart: every line of the chart grouped by the device that recorded it, with its
// current value. Each line is a button that hides it on the chart or shows it again; the hidden
// set goes back to the source, whose owner builds the chart anew.
// Positioners rather than layouts: the lines wrap to the width they are given, and a layout
// would not see the height they wrap to.
Column {
    id: legend

    required property SmokeChartSource source

    spacing: Theme.spacing.medium

    ChartLegendModel {
        id: groups
        source: legend.source
    }
    // Delegates reach this view by id, which this qmllint cannot follow.
    // qmllint disable unqualified
    Repeater {
        model: groups

        Column {
            id: group

            required property int device
            required property string name
            required property string note
            required property bool hasEntries
            required property var entries

            width: legend.width
            spacing: Theme.spacing.xsmall

            RowLayout {
                objectName: "legendHeader"
                width: group.width
                visible: groups.showsHeaders
                spacing: Theme.spacing.small
                Accessible.role: Accessible.StaticText
                Accessible.name: group.note.length > 0 ? group.name + ", " + group.note : group.name

                EmberDeviceKey {
                    position: group.device
                    color: Theme.palette.inkSecondary
                }
                Text {
                    Layout.maximumWidth: legend.width * 0.6
                    text: group.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.fonts.fixed(12, Font.DemiBold)
                    color: Theme.palette.ink
                    Accessible.ignored: true
                }
                Text {
                    Layout.fillWidth: true
                    text: group.note
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.fonts.fixed(12)
                    color: Theme.palette.inkSecondary
                    Accessible.ignored: true
                }
            }
            Flow {
                width: group.width
                visible: group.hasEntries
                spacing: Theme.spacing.small

                Repeater {
                    model: group.entries

                    ChartLegendButton {
                        objectName: "legendLine"
                        onClicked: legend.source.toggleLine(device, grill, probe)
                    }
                }
            }
        }
    }
}
