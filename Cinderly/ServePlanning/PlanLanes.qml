import QtQuick
import Cinderly.DesignSystem

// One outlined pill per phase along the plan's span, the start's time under its left end and the
// serve label under its right end; the start's time gives way when the two would come too close.
// Delegates read the ids of the file, which this qmllint cannot follow into a component.
// qmllint disable unqualified
Item {
    id: lanes

    property var lanes: []
    property string startLabel
    property string serveLabel
    readonly property real laneHeight: Theme.spacing.xxlarge

    implicitHeight: laneHeight + Theme.spacing.section - Theme.spacing.medium
    Accessible.ignored: true

    Repeater {
        model: lanes.lanes
        delegate: Rectangle {
            required property var modelData
            x: modelData.from * lanes.width + 1.5 + 0.75
            width: Math.max(3, (modelData.to - modelData.from) * lanes.width - 3) - 1.5
            y: 0.75
            height: lanes.laneHeight - 1.5
            radius: lanes.laneHeight / 2.6
            color: "transparent"
            border.width: 1.5
            border.color: Qt.rgba(Theme.palette.inkSecondary.r, Theme.palette.inkSecondary.g,
                                  Theme.palette.inkSecondary.b, 0.55)
        }
    }
    Text {
        id: startText
        objectName: "laneStart"
        x: 2
        y: lanes.laneHeight + Theme.spacing.xsmall
        visible: 2 + implicitWidth < lanes.width - serveText.implicitWidth - Theme.spacing.medium
        text: lanes.startLabel
        textFormat: Text.PlainText
        font: Theme.fonts.sized(11, Font.Medium)
        color: Theme.palette.inkSecondary
    }
    Text {
        id: serveText
        objectName: "laneServe"
        anchors.right: parent.right
        y: lanes.laneHeight + Theme.spacing.xsmall
        text: lanes.serveLabel
        textFormat: Text.PlainText
        font: Theme.fonts.sized(11, Font.DemiBold)
        color: Theme.palette.ink
    }
}
