import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TesselUI

// A text with its symbol before it, both in the text's font and colour; the text wraps.
RowLayout {
    id: label

    property string symbol
    property alias text: title.text
    property alias font: title.font
    property alias color: title.color
    property alias wrapMode: title.wrapMode

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: title.text

    SupportSymbol {
        objectName: "symbol"
        name: label.symbol
        textFont: title.font
        color: title.color
        Layout.alignment: Qt.AlignTop
        // As tall as the text's first line, so the two stay centred on it.
        Layout.preferredHeight: metrics.height
    }
    Label {
        id: title

        objectName: "title"
        wrapMode: Text.Wrap
        Accessible.ignored: true
        Layout.fillWidth: true
    }
    FontMetrics {
        id: metrics

        font: title.font
    }
}
