import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.ServePlanning
import Cinderly.SmokeEditors

// What a plan is anchored at (its serve time or its start), when, and in which zone; the time is
// shown and picked on that zone's clock.
SheetSection {
    id: section

    property string anchor
    property double anchorAt
    property string zoneID

    signal anchorPicked(string anchor)
    signal anchorAtPicked(double instant)
    signal zoneRequested()

    title: anchor === "start" ? "Start" : "Serve"

    WorkspaceSegments {
        objectName: "planFrom"
        Layout.fillWidth: true
        title: "Plan from"
        selection: section.anchor
        options: [{ value: "end", title: "Serve time" }, { value: "start", title: "Start time" }]
        onActivated: function(value) { section.anchorPicked(value); }
    }
    ZonedDateTimeField {
        objectName: "anchorAt"
        Layout.fillWidth: true
        label: section.anchor === "start" ? "Start at" : "Serve at"
        instant: section.anchorAt
        zoneID: section.zoneID
        onPicked: function(instant) { section.anchorAtPicked(instant); }
    }
    AbstractButton {
        id: timeZoneButton
        objectName: "timeZoneRow"
        Layout.fillWidth: true
        implicitHeight: Math.max(zoneRow.implicitHeight, Theme.controlHeight.standard)
        Accessible.role: Accessible.Button
        Accessible.name: "Time zone, " + zoneValue.text
        onClicked: section.zoneRequested()
        background: Item {
            FocusRing {
                shown: timeZoneButton.visualFocus
                inside: true
                ringRadius: Theme.radius.small
            }
        }
        contentItem: RowLayout {
            id: zoneRow
            spacing: Theme.spacing.large
            Label {
                text: "Time zone"
                textFormat: Text.PlainText
                font: Theme.fonts.sized(13)
            }
            Text {
                id: zoneValue
                objectName: "zoneSummary"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: EditorTime.zoneSummary(section.zoneID, section.anchorAt)
                textFormat: Text.PlainText
                elide: Text.ElideLeft
                font: Theme.fonts.sized(13)
                color: Theme.palette.inkSecondary
            }
            Symbol {
                name: "chevron.right"
                size: zoneValue.font.pixelSize
                color: Theme.palette.inkTertiary
            }
        }
    }
}
