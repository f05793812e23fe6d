import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// The notes of the smoke this planned one was copied from.
EmberCard {
    id: card

    property string note

    objectName: "lastTimeNote"
    visible: note.length > 0
    padding: 14
    radius: 14
    Accessible.role: Accessible.StaticText
    Accessible.name: "Your note from last time: " + note

    RowLayout {
        spacing: Theme.spacing.large
        Symbol {
            name: "note.text"
            color: Theme.palette.inkSecondary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.xxsmall
            Label {
                text: "Your note from last time"
                font: Theme.fonts.fixed(11)
                color: Theme.palette.inkSecondary
            }
            Label {
                objectName: "lastTimeNoteText"
                Layout.fillWidth: true
                text: "\u201C" + card.note + "\u201D"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font: Theme.fonts.fixed(12)
                color: Theme.palette.ink
            }
        }
    }
}
