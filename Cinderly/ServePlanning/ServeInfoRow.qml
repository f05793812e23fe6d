import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem

// A row of what a repeat brings along: a symbol in a column of its own, then its title and value,
// side by side when both fit on one line, else the value under the title. Read as one element.
Item {
    id: row

    property string symbol
    property string title
    property string value
    // The row's width, which its host knows before laying it out.
    property real rowWidth: width
    // The symbols' column keeps its width unless a large text size grows the symbol past it.
    readonly property real symbolColumn: Math.max(Theme.iconBox.tile, glyph.implicitWidth)
    // Where the texts begin, for a divider that lines up with them.
    readonly property real textInset: Theme.spacing.xxlarge + symbolColumn + Theme.spacing.large
    readonly property real textRoom: Math.max(0, rowWidth - textInset - Theme.spacing.xxlarge)
    readonly property bool narrow: wideTitle.implicitWidth + wideValue.implicitWidth + 3 * Theme.spacing.medium > textRoom

    implicitHeight: Math.max(Theme.controlHeight.standard + Theme.spacing.medium,
                             (narrow ? narrowTexts.implicitHeight : wideTexts.implicitHeight) + 2 * Theme.spacing.small)
    Accessible.role: Accessible.StaticText
    Accessible.name: title + ", " + value

    Symbol {
        id: glyph
        x: Theme.spacing.xxlarge
        width: row.symbolColumn
        anchors.verticalCenter: parent.verticalCenter
        name: row.symbol
        size: Theme.fonts.sized(17).pixelSize
        color: Theme.palette.ink
    }
    RowLayout {
        id: wideTexts
        objectName: "infoWide"
        visible: !row.narrow
        x: row.textInset
        width: row.textRoom
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.medium
        Text {
            id: wideTitle
            text: row.title
            textFormat: Text.PlainText
            font: Theme.fonts.sized(13)
            color: Theme.palette.ink
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: Theme.spacing.medium
        }
        Text {
            id: wideValue
            objectName: row.objectName + "Value"
            text: row.value
            textFormat: Text.PlainText
            font: Theme.fonts.sized(12)
            color: Theme.palette.inkSecondary
        }
    }
    ColumnLayout {
        id: narrowTexts
        objectName: "infoNarrow"
        visible: row.narrow
        x: row.textInset
        width: row.textRoom
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.xxsmall
        Text {
            Layout.fillWidth: true
            text: row.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.fonts.sized(13)
            color: Theme.palette.ink
        }
        Text {
            Layout.fillWidth: true
            text: row.value
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.fonts.sized(12)
            color: Theme.palette.inkSecondary
        }
    }
}
