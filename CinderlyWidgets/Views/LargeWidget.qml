import QtQuick
import QtQuick.Layouts
import Cinderly.Theme
import Cinderly.Widgets

// The large widget: header with the smoker's name, the big number beside the readings, the chart,
// and while live or stale the setpoint and two quick notes.
ColumnLayout {
    id: widget

    required property SmokerFace face

    signal stepRequested(int steps)
    signal quickNoteRequested(string kind)

    spacing: 10

    WidgetHeader {
        Layout.fillWidth: true
        face: widget.face
        showsDevice: true
    }
    RowLayout {
        Layout.fillWidth: true
        visible: widget.face.monitoring
        spacing: 16

        WidgetHero {
            Layout.alignment: Qt.AlignBottom
            face: widget.face
            size: 52
        }
        Item {
            Layout.fillWidth: true
        }
        WidgetReadings {
            Layout.alignment: Qt.AlignBottom
            Layout.bottomMargin: 4
            face: widget.face
            limit: 2
            valueSize: 17
        }
    }
    GlanceChart {
        objectName: "chart"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: widget.face.monitoring && widget.face.hasChart
        face: widget.face.picture
    }
    Item {
        Layout.fillHeight: true
        visible: !widget.face.monitoring || !widget.face.hasChart
    }
    RowLayout {
        objectName: "controls"
        Layout.fillWidth: true
        visible: widget.face.monitoring && widget.face.showsControls
        spacing: 8

        SetpointButtons {
            face: widget.face
            size: 30
            onStep: steps => widget.stepRequested(steps)
        }
        Item {
            Layout.fillWidth: true
        }
        LayoutRepeater {
            model: Math.min(2, widget.face.quickMarks.length)

            // A delegate reaches its view by id, which this qmllint cannot follow.
            // qmllint disable unqualified
            delegate: QuickNoteButton {
                required property int index

                objectName: "quickNote"
                // Two long labels share what the setpoint leaves and are cut before they overflow.
                Layout.fillWidth: true
                Layout.preferredWidth: Math.ceil(implicitWidth)
                Layout.maximumWidth: Math.ceil(implicitWidth)
                Layout.minimumWidth: buttonHeight
                mark: widget.face.quickMarks[index]
                buttonHeight: 30
                onClicked: widget.quickNoteRequested(mark.kind)
            }
            // qmllint enable unqualified
        }
    }
    WidgetAgeLine {
        Layout.fillWidth: true
        face: widget.face
    }
}
