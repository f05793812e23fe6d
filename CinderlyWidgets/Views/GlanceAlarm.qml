import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme

// A strip on the alarm colour with the alarm's title, as wide as it is given.
Item {
    id: alarm

    property string title
    property real size: 10.5

    implicitWidth: row.implicitWidth + 14
    implicitHeight: Math.max(size * 1.9, row.implicitHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: title

    RoundedShape {
        anchors.fill: parent
        radius: 7
        color: Theme.palette.alarm
    }
    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 7
        anchors.rightMargin: 7
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5

        Symbol {
            name: "exclamationmark.triangle.fill"
            size: alarm.size
            symbolScale: SymbolScale.Small
            color: "white"
        }
        Text {
            objectName: "alarmTitle"
            Layout.fillWidth: true
            text: alarm.title
            textFormat: Text.PlainText
            font: Theme.fonts.fixed(alarm.size, Font.DemiBold)
            color: "white"
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
}
