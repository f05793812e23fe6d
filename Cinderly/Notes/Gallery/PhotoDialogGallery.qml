import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Notes.Gallery

// The photo dialog the note editor's Add tile opens, over a folder of photos, for a note with room
// for two more: it says so, and the keys pick no further than the room.
ColumnLayout {
    id: gallery

    readonly property bool settled: fixture.settled

    spacing: 14

    PhotoDialogGalleryFixture {
        id: fixture
        room: 2
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Photo dialog" }
    Button {
        objectName: "openPhotoDialog"
        text: "Choose Photos"
        icon.name: "photo.on.rectangle"
        onClicked: fixture.open()
    }
    // Room for the dialog, which stands above the page in the middle of the window.
    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.round(560 * Math.max(1, Theme.fonts.factor))
    }
}
