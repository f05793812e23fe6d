import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.SmokeEditors

// A date and a time of day as the smoke's own zone shows them, whatever this device's zone: the
// day steps back and forth, the hour and minute are spin fields. Picks stay within from…to.
ColumnLayout {
    id: field

    property string label
    property double instant: 0
    property string zoneID
    property double from: -8.64e15
    property double to: 8.64e15

    readonly property var parts: EditorTime.parts(instant, zoneID)

    signal picked(double instant)

    function pick(value) {
        field.picked(EditorTime.clamped(value, field.from, field.to));
    }

    spacing: Theme.spacing.xsmall
    Accessible.role: Accessible.Grouping
    Accessible.name: label

    Label {
        text: field.label
        textFormat: Text.PlainText
        font: Theme.fonts.sized(13)
    }
    // The time fields go under the day when the row has no room for both, as at a large text size.
    GridLayout {
        readonly property bool stacked: dayRow.implicitWidth + timeRow.implicitWidth + columnSpacing > field.width

        // What the field can shrink to is the stacked rows' width, or its width would follow the
        // side-by-side rows and the rows would never stack.
        Layout.minimumWidth: Math.max(dayRow.implicitWidth, timeRow.implicitWidth)
        Layout.fillWidth: true
        columns: stacked ? 1 : 2
        columnSpacing: Theme.spacing.small
        rowSpacing: Theme.spacing.small

        RowLayout {
            id: dayRow
            Layout.fillWidth: true
            spacing: Theme.spacing.small
            // The arrows stand in for a date picker's: a frame at least as wide as it is high.
            Button {
                objectName: "earlierDay"
                Layout.preferredWidth: implicitHeight
                Layout.minimumWidth: implicitHeight
                icon.name: "chevron.left"
                display: AbstractButton.IconOnly
                Accessible.name: "Day before"
                onClicked: field.pick(EditorTime.addingDays(field.instant, -1, field.zoneID))
            }
            // A long day's name at a large text size may not fit beside the buttons: it is cut short
            // rather than pushing the row out of the sheet. The layout gives whole pixels, so its
            // width is rounded up, or a fraction short it would be cut with room beside it.
            Label {
                objectName: "dateText"
                Layout.fillWidth: true
                Layout.maximumWidth: Math.ceil(implicitWidth)
                text: field.parts.dateText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                font: Theme.fonts.sized(13, Font.Medium)
            }
            Button {
                objectName: "laterDay"
                Layout.preferredWidth: implicitHeight
                Layout.minimumWidth: implicitHeight
                icon.name: "chevron.right"
                display: AbstractButton.IconOnly
                Accessible.name: "Day after"
                onClicked: field.pick(EditorTime.addingDays(field.instant, 1, field.zoneID))
            }
            Item {
                Layout.fillWidth: true
            }
        }
        RowLayout {
            id: timeRow
            spacing: Theme.spacing.small
            SpinBox {
                objectName: "hourField"
                from: 0
                to: 23
                wrap: true
                editable: true
                value: field.parts.hour
                Accessible.name: "Hour"
                onValueModified: field.pick(EditorTime.withTime(field.instant, value, field.parts.minute, field.zoneID))
            }
            SpinBox {
                objectName: "minuteField"
                from: 0
                to: 59
                wrap: true
                editable: true
                value: field.parts.minute
                textFromValue: function(value) { return (value < 10 ? "0" : "") + value; }
                Accessible.name: "Minute"
                onValueModified: field.pick(EditorTime.withTime(field.instant, field.parts.hour, value, field.zoneID))
            }
        }
    }
}
