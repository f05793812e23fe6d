import QtQuick
import QtQuick.Layouts
import Cinderly.Widgets

// The small widget: title and state, the big number and the grill while recording, the age line.
ColumnLayout {
    id: widget

    required property SmokerFace face

    spacing: 0

    WidgetHeader {
        Layout.fillWidth: true
        face: widget.face
        showsBadge: !widget.face.live
    }
    Item {
        Layout.fillHeight: true
        Layout.minimumHeight: 4
    }
    WidgetHero {
        Layout.fillWidth: true
        visible: widget.face.monitoring
        face: widget.face
        size: 42
    }
    Item {
        Layout.fillHeight: true
        Layout.minimumHeight: 4
        visible: widget.face.monitoring
    }
    WidgetReadings {
        Layout.fillWidth: true
        visible: widget.face.monitoring
        face: widget.face
        limit: 0
        valueSize: 14
    }
    WidgetAgeLine {
        Layout.fillWidth: true
        Layout.topMargin: 2
        face: widget.face
    }
}
