import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem

// A section of a sheet's form: its header, its rows on the row surface with hairline edges, and a
// footer under them.
ColumnLayout {
    id: section

    property string title
    property string footer
    property string problem
    default property alias rows: rowColumn.data

    spacing: Theme.spacing.small

    SheetHeader {
        visible: section.title.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacing.large
        title: section.title
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: rowColumn.implicitHeight + 2 * Theme.spacing.medium
        radius: Theme.radius.field
        color: Theme.palette.cardSurface
        border.color: Theme.palette.hairline
        border.width: 1

        ColumnLayout {
            id: rowColumn
            x: Theme.spacing.large
            y: Theme.spacing.medium
            width: parent.width - 2 * Theme.spacing.large
            spacing: Theme.spacing.medium
        }
    }
    Text {
        visible: section.footer.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacing.large
        Layout.rightMargin: Theme.spacing.large
        text: section.footer
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.fonts.grown(Theme.fonts.emberCaption)
        color: Theme.palette.inkSecondary
    }
    ProblemLine {
        visible: section.problem.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacing.large
        text: section.problem
    }
}
