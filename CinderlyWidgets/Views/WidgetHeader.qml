import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Widgets

// The top of a widget: the cook's title (and the smoker's name where the device shows) with the
// state's badge, or the alarm: above the title where the device shows, in its place elsewhere.
ColumnLayout {
    id: header

    required property SmokerFace face
    property bool showsDevice: false
    property bool showsBadge: true

    readonly property bool alarmed: face.alarmTitle.length > 0

    spacing: 8

    GlanceAlarm {
        objectName: "headerAlarm"
        Layout.fillWidth: true
        visible: header.alarmed
        title: header.face.alarmTitle
        size: header.showsDevice ? 11.5 : 10.5
    }
    RowLayout {
        Layout.fillWidth: true
        visible: !header.alarmed || header.showsDevice
        spacing: 6

        StyledText {
            objectName: "headerTitle"
            Layout.fillWidth: true
            Layout.preferredWidth: Math.ceil(implicitWidth)
            Layout.maximumWidth: Math.ceil(implicitWidth)
            text: header.face.title
            // The window is fixed in pixels, so its text keeps the widget's own sizes.
            font: Theme.fonts.fixed(10, Font.DemiBold)
            color: Glance.ink(Theme.dark)
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        StyledText {
            objectName: "headerDevice"
            Layout.fillWidth: true
            Layout.preferredWidth: Math.ceil(implicitWidth)
            Layout.maximumWidth: Math.ceil(implicitWidth)
            visible: header.showsDevice && header.face.device.length > 0
            text: "  ·  " + header.face.device
            font: Theme.fonts.fixed(10, Font.Normal)
            color: Glance.inkSecondary(Theme.dark)
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 4
        }
        WidgetBadge {
            face: header.face
            visible: header.showsBadge && header.face.hasBadge
        }
    }
}
