import QtQuick
import Cinderly.DesignSystem

// One line that tells how far a grill command has got. The caller gives the command's status text
// and its phase.
Item {
    id: line

    enum Phase { WillSend, Pending, Acknowledged, Confirmed, NotConfirmed, NotSent, Replaced }

    property string text
    property int phase: CommandStatusLine.Phase.Pending

    readonly property bool notSent: phase === CommandStatusLine.Phase.NotSent
    readonly property string symbol: {
        switch (phase) {
        case CommandStatusLine.Phase.Confirmed: return "checkmark.circle.fill"
        case CommandStatusLine.Phase.NotConfirmed: return "questionmark.circle"
        case CommandStatusLine.Phase.NotSent: return "xmark.octagon.fill"
        case CommandStatusLine.Phase.WillSend: return "pencil"
        case CommandStatusLine.Phase.Acknowledged: return "paperplane"
        case CommandStatusLine.Phase.Replaced: return "arrow.uturn.backward.circle"
        default: return "arrow.up.circle"
        }
    }
    readonly property color foreground: {
        switch (phase) {
        case CommandStatusLine.Phase.Confirmed: return Theme.palette.live
        case CommandStatusLine.Phase.NotConfirmed: return Theme.palette.stale
        case CommandStatusLine.Phase.NotSent: return Theme.palette.onAlarm
        default: return Theme.palette.info
        }
    }

    implicitWidth: label.implicitWidth + (notSent ? 16 : 0)
    implicitHeight: label.implicitHeight + (notSent ? 8 : 0)

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    RoundedShape {
        objectName: "alarmCapsule"
        anchors.fill: parent
        capsule: true
        visible: line.notSent
        color: Theme.palette.alarm
    }
    Row {
        id: label
        anchors.centerIn: parent
        spacing: 4

        Symbol {
            objectName: "statusSymbol"
            name: line.symbol
            size: Theme.fonts.scaled(10, TextStyle.Footnote)
            color: line.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
        StyledText {
            objectName: "statusText"
            text: line.text
            textStyle: TextStyle.Footnote
            weight: line.notSent ? Font.DemiBold : Font.Normal
            color: line.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
