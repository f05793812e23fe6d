import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// What comes next in two short lines, under a "Next" cap in the column layout.
ColumnLayout {
    id: block

    // SmokeDetailModel's statusLines: { first, second }.
    property var lines: ({})
    property bool showsCap: false

    objectName: "statusLines"
    visible: lines.first !== undefined
    spacing: 3

    EmberCap {
        visible: block.showsCap
        text: "Next"
        font: Theme.fonts.fixed(10, Font.DemiBold)
    }
    Label {
        objectName: "statusLineFirst"
        Layout.fillWidth: true
        text: block.lines.first || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.fonts.fixed(17, Font.DemiBold, true)
        color: Theme.palette.ink
    }
    Label {
        objectName: "statusLineSecond"
        visible: text.length > 0
        Layout.fillWidth: true
        text: block.lines.second || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.fonts.fixed(12)
        color: Theme.palette.inkSecondary
    }
}
