import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A text editor of several lines with a prompt shown while it is empty: at least minimumLines high,
// growing with its text up to maximumLines (no limit by default), then scrolling. The line height
// follows the user's text size.
ScrollView {
    id: editor

    property string prompt
    property string text
    property real minimumLines: 5
    property real maximumLines: Infinity
    property alias area: area
    readonly property real lineHeight: Math.round(metrics.lineSpacing * 1.25)
    readonly property real contentNeed: area.implicitHeight

    signal edited(string text)

    Layout.fillWidth: true
    Layout.preferredHeight: Math.min(Math.max(contentNeed, minimumLines * lineHeight), maximumLines * lineHeight)
    Layout.minimumHeight: minimumLines * lineHeight
    Layout.maximumHeight: maximumLines * lineHeight

    TextArea {
        id: area

        text: editor.text
        placeholderText: editor.prompt
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        Accessible.name: editor.Accessible.name
        onTextChanged: {
            if (text !== editor.text)
                editor.edited(text);
        }

        FontMetrics {
            id: metrics

            font: area.font
        }
    }
}
