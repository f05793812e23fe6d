import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Widgets

// The top of a widget: the cook's title (and the smoker's name where the device shows) with the
// state's badge, or the alarm: above the title where the device shows, in its place elsewhere.
// What a size never shows is not made at all: each of its bindings would follow every new entry.
ColumnLayout {
    id: header

    required property SmokerFace face
    property bool showsDevice: false
    // Whether the size has a badge here at all, and whether it shows now.
    property bool hasBadge: true
    property bool showsBadge: true

    readonly property bool alarmed: face.alarmTitle.length > 0

    spacing: 8

    // A component reaches the header by id, which this qmllint cannot follow.
    // qmllint disable unqualified
    Loader {
        Layout.fillWidth: true
        active: header.alarmed
        visible: active
        sourceComponent: GlanceAlarm {
            objectName: "headerAlarm"
            title: header.face.alarmTitle
            size: header.showsDevice ? 11.5 : 10.5
        }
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
        Loader {
            Layout.fillWidth: true
            Layout.preferredWidth: Math.ceil(implicitWidth)
            Layout.maximumWidth: Math.ceil(implicitWidth)
            active: header.showsDevice
            visible: active && header.face.device.length > 0
            sourceComponent: StyledText {
                objectName: "headerDevice"
                text: "  ·  " + header.face.device
                font: Theme.fonts.fixed(10, Font.Normal)
                color: Glance.inkSecondary(Theme.dark)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 4
        }
        Loader {
            active: header.hasBadge
            visible: active && header.showsBadge && header.face.hasBadge
            sourceComponent: WidgetBadge {
                face: header.face
            }
        }
    }
    // qmllint enable unqualified
}
