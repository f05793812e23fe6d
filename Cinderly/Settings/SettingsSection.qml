import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem

// One section of a settings form: its header, its rows on the card surface, and a footer with an
// optional problem line in the warning colour below it.
//
// The column is a layout of its own, not one nested in the form's: a nested layout that its parent
// arranges twice before the next frame (a few points wide as a pane's width arrives, then at that
// width) is not arranged again once its wrapped header is short, and keeps its rows where the tall
// header put them. A layout of its own arranges itself whenever what it holds changes.
Item {
    id: section

    property string title
    property string footer
    property string problem
    default property alias rows: rowColumn.data

    Layout.fillWidth: true
    Layout.bottomMargin: Theme.spacing.section
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        width: section.width
        spacing: Theme.spacing.small

        SettingsHeader {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing.large
            visible: section.title.length > 0
            title: section.title
        }
        ColumnLayout {
            id: rowColumn
            Layout.fillWidth: true
            spacing: 0
        }
        StyledText {
            objectName: "sectionFooter"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing.large
            Layout.rightMargin: Theme.spacing.large
            visible: text.length > 0
            text: section.footer
            textStyle: TextStyle.Footnote
            color: Theme.palette.inkSecondary
            wrapMode: Text.Wrap
        }
        StyledText {
            objectName: "sectionProblem"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing.large
            Layout.rightMargin: Theme.spacing.large
            visible: text.length > 0
            text: section.problem
            textStyle: TextStyle.Footnote
            color: Theme.palette.toneForeground(StatusTone.Stale)
            wrapMode: Text.Wrap
        }
    }
}
