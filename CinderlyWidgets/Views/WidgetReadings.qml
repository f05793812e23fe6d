import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Widgets

// The other probes, up to a limit, then the grill; empty when the hero shows the grill.
ColumnLayout {
    id: readings

    required property widgetFace face
    property int limit: 0
    property real valueSize: 14

    spacing: 4

    Repeater {
        model: readings.face.readings(readings.limit)

        // A delegate reaches its view by id, which this qmllint cannot follow.
        // qmllint disable unqualified
        delegate: RowLayout {
            id: row

            required property var modelData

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
