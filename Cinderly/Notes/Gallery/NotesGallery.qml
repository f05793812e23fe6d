import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Notes
import Cinderly.Notes.Gallery

// The note views over a fixture smoke: the editor for a new note and for an edit, and the detail of
// a note with photos, of one written offline and of one in a narrow sheet.
// Delegates read the page's ids, which this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: gallery

    spacing: 14

    NotesGalleryFixture { id: fixture }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Note editor" }
    Flow {
        Layout.fillWidth: true
        spacing: 16
        Repeater {
            model: [{ noteID: "", preset: "wrapped" }, { noteID: "note-wrapped", preset: "" }]
            delegate: Rectangle {
                required property var modelData
                width: editorSheet.implicitWidth
                height: Math.round(600 * Math.max(1, Theme.fonts.factor))
                radius: 14
                color: Theme.palette.cardSurface
                NoteSheet {
                    id: editorSheet
                    anchors.fill: parent
                    app: null
                    store: fixture.store
                    smokeID: fixture.smokeID
                    noteID: modelData.noteID
                    preset: modelData.preset
                }
            }
        }
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Note detail" }
    Flow {
        Layout.fillWidth: true
        spacing: 16
        Repeater {
            // The last as narrow as the narrowest main window leaves a sheet: its toolbar takes more lines.
            model: [{ noteID: "note-wrapped", width: 0 }, { noteID: "pending-note", width: 0 }, { noteID: "note-plain", width: 0 },
                    { noteID: "note-wrapped", width: 384 }]
            delegate: Rectangle {
                required property var modelData
                width: modelData.width > 0 ? modelData.width : detailSheet.implicitWidth
                height: Math.round(620 * Math.max(1, Theme.fonts.factor))
                radius: 14
                color: Theme.palette.cardSurface
                NoteDetailSheet {
                    id: detailSheet
                    anchors.fill: parent
                    app: null
                    store: fixture.store
                    smokeID: fixture.smokeID
                    noteID: modelData.noteID
                }
            }
        }
    }
}
