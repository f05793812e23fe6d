import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Widgets

// The other probes, up to a limit, then the grill; empty when the hero shows the grill.
ColumnLayout {
    id: readings

    required property SmokerFace face
    property int limit: 0
    property real valueSize: 14

    spacing: 4

    // Rows are made once for their number; a new value changes only their texts.
    LayoutRepeater {
        model: {
            const count = readings.face.readings.length
            return count === 0 ? 0 : Math.min(readings.limit, count - 1) + 1
        }

        // A delegate reaches its view by id, which this qmllint cannot follow.
        // qmllint disable unqualified
        delegate: RowLayout {
            id: row

            required property int index
            // The grill is the last row.
            readonly property var modelData: {
                const rows = readings.face.readings
                if (rows.length === 0)
                    return {probeIndex: -1, name: "", value: "", accessibleName: ""}
                return index < Math.min(readings.limit, rows.length - 1) ? rows[index] : rows[rows.length - 1]
            }

            objectName: "reading"
            spacing: 5
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.accessibleName

            GlanceSwatch {
                color: row.modelData.probeIndex >= 0 ? Theme.palette.seriesColor(row.modelData.probeIndex)
                                                     : Theme.palette.grill
            }
            StyledText {
                objectName: "readingName"
                Layout.fillWidth: true
                Layout.preferredWidth: Math.ceil(implicitWidth)
                Layout.maximumWidth: Math.ceil(implicitWidth)
                text: row.modelData.name
                // The window is fixed in pixels, so its text keeps the widget's own sizes.
                font: Theme.fonts.fixed(10, Font.Normal)
                color: Glance.inkSecondary(Theme.dark)
                maximumLineCount: 1
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Text {
                objectName: "readingValue"
                text: row.modelData.value
                textFormat: Text.PlainText
                font: Theme.fonts.fixed(readings.valueSize, Font.DemiBold, true)
                color: readings.face.dimmed ? Glance.inkSecondary(Theme.dark) : Glance.ink(Theme.dark)
                Accessible.ignored: true
            }
        }
        // qmllint enable unqualified
    }
}
