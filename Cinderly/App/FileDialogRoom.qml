import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T

// A sentence of the photo dialog, such as how many photos the note can still take: the first row of
// the dialog's footer, which a dialog that opens files leaves empty, from the dialog's own Filter
// label's margin across to the buttons' edge.
Label {
    id: sentence

    required property T.Popup dialog
    // Of the footer's grid, between the sentence and the filter's row.
    required property real rowSpacing

    objectName: "fileDialogRoom"
    Layout.row: 0
    Layout.column: 0
    Layout.columnSpan: 3
    Layout.fillWidth: true
    Layout.leftMargin: 20
    Layout.rightMargin: 20
    wrapMode: Text.Wrap
    textFormat: Text.PlainText

    // The list keeps the rows it shows without the sentence: the dialog grows by it, as far as its
    // window allows.
    Binding {
        target: sentence.dialog
        property: "height"
        value: Math.min(sentence.dialog.implicitHeight + sentence.height + sentence.rowSpacing,
                        sentence.dialog.parent ? sentence.dialog.parent.height : Infinity)
    }
}
