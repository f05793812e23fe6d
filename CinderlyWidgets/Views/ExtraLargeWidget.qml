import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Widgets

// The extra-large widget: up to three recording smokers side by side, each with its chart.
RowLayout {
    id: widget

    // SmokerFace objects, in the snapshot's order.
    required property var faces

    spacing: 18

    LayoutRepeater {
        model: widget.faces

        // A delegate reaches its view by id, which this qmllint cannot follow.
        // qmllint disable unqualified
        delegate: ColumnLayout {
            id: column

            required property SmokerFace modelData

            objectName: "smokerColumn"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 0
            Layout.alignment: Qt.AlignTop
            spacing: 8

            WidgetHeader {
                Layout.fillWidth: true
                face: column.modelData
            }
            WidgetHero {
                Layout.fillWidth: true
                face: column.modelData
                size: 44
            }
            WidgetReadings {
                Layout.fillWidth: true
                face: column.modelData
                limit: 1
                valueSize: 15
            }
            GlanceChart {
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: column.modelData.hasChart
                face: column.modelData.picture
            }
            Item {
                Layout.fillHeight: true
                visible: !column.modelData.hasChart
            }
            WidgetAgeLine {
                Layout.fillWidth: true
                face: column.modelData
            }
        }
        // qmllint enable unqualified
    }
    StyledText {
        objectName: "noSmoke"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: widget.faces.length === 0
        text: "No smoke in progress"
        // The window is fixed in pixels, so its text keeps the widget's own sizes.
        font: Theme.fonts.fixed(13, Font.DemiBold, true)
        color: Glance.inkSecondary(Theme.dark)
        verticalAlignment: Text.AlignTop
    }
}
