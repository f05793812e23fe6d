import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// One line that tells how far a grill command has got: the status text with a symbol by phase, and
// the alarm capsule when the command was not sent. A model gives the command's `look`.
Item {
    id: line

    property commandStatusLook look
    property string text: look.text
    property string symbol: look.symbol
    property int tone: look.tone

    readonly property bool notSent: tone === StatusTone.Alarm
    readonly property color foreground: Theme.palette.toneForeground(tone)

    readonly property real inset: notSent ? 16 : 0

    implicitWidth: statusSymbol.implicitWidth + label.spacing + statusText.implicitWidth + inset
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
        spacing: Theme.spacing.xsmall

        Symbol {
            id: statusSymbol
            objectName: "statusSymbol"
            name: line.symbol
            size: Theme.fonts.scaled(10, TextStyle.Footnote)
            color: line.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
        StyledText {
            id: statusText
            objectName: "statusText"
            // One line: cut at the line's edge when it is narrower than the text.
            width: Math.min(implicitWidth, Math.max(0, line.width - line.inset - statusSymbol.width - label.spacing))
            elide: Text.ElideRight
            maximumLineCount: 1
            text: line.text
            textStyle: TextStyle.Footnote
            weight: line.notSent ? Font.DemiBold : Font.Normal
            color: line.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
