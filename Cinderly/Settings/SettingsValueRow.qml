import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem

// A row that names a value: the label at the leading edge, the value at the trailing one.
EmberListRow {
    id: row

    property string label
    property string value
    property bool monospaced: false

    Layout.fillWidth: true
    Accessible.name: label + ", " + value

    RowLayout {
        spacing: Theme.spacing.large

        StyledText {
            Layout.fillWidth: true
            text: row.label
            wrapMode: Text.Wrap
        }
        StyledText {
            objectName: "rowValue"
            Layout.maximumWidth: row.availableWidth * 0.6
            horizontalAlignment: Text.AlignRight
            text: row.value
            font.family: row.monospaced ? "monospace" : Theme.fonts.text(TextStyle.Body).family
            color: Theme.palette.inkSecondary
            wrapMode: Text.Wrap
        }
    }
}
