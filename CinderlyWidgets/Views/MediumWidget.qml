import QtQuick
import QtQuick.Layouts
import Cinderly.Widgets

// The medium widget: the big number on the left; the badge, sparkline, readings and, while live or
// stale, the setpoint and one quick note on the right.
RowLayout {
    id: widget

    required property SmokerFace face

    signal stepRequested(int steps)
    signal quickNoteRequested(string kind)

    spacing: 14

    ColumnLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 0
        spacing: 0

        WidgetHeader {
            Layout.fillWidth: true
            face: widget.face
            hasBadge: false
        }
        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 4
        }
        WidgetHero {
            Layout.fillWidth: true
            visible: widget.face.monitoring
            face: widget.face
            size: 44
        }
        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 2
        }
        WidgetAgeLine {
            Layout.fillWidth: true
            face: widget.face
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 0
        spacing: 5

        RowLayout {
            Layout.fillWidth: true
            Item {
                Layout.fillWidth: true
            }
            WidgetBadge {
                face: widget.face
            }
        }
        GlanceSparkline {
            objectName: "sparkline"
            Layout.fillWidth: true
            Layout.preferredHeight: 34
            visible: widget.face.hasSparkline
            face: widget.face.picture
        }
        WidgetReadings {
            Layout.fillWidth: true
            face: widget.face
            limit: 1
            valueSize: 14
        }
        Item {
            Layout.fillHeight: true
        }
        RowLayout {
            objectName: "controls"
            Layout.fillWidth: true
            visible: widget.face.showsControls
            spacing: 6

            SetpointButtons {
                face: widget.face
                size: 26
                onStep: steps => widget.stepRequested(steps)
            }
            Item {
                Layout.fillWidth: true
            }
            QuickNoteButton {
                objectName: "quickNote"
                visible: widget.face.quickMarks.length > 0
                mark: widget.face.quickMarks.length > 0 ? widget.face.quickMarks[0] : ({})
                iconOnly: true
                buttonHeight: 26
                onClicked: widget.quickNoteRequested(mark.kind)
            }
        }
    }
}
