import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.SmokeDetail

// "Notes and photos": the smoke's timeline, latest first, with one-tap notes and the switch of the
// automatic events. The rows are a list that makes only the rows the page's scroll view shows: the
// list takes the visible part of its place and follows the page's scrolling.
// The list model's base types come from another module's anonymous types, which this qmllint
// does not see, and delegates read the section's inputs.
// qmllint disable
ColumnLayout {
    id: section

    property FleetStore store
    property string smokeID
    property double now: 0
    property bool showsAutomatic: false
    property bool compact: false
    property bool showsAddNote: true
    property bool canAddNotes: true
    // The page's scroll view, whose visible part decides which rows exist.
    property Flickable flickable: null
    // The application model, for the photo thumbnails.
    property var app: null

    signal showsAutomaticToggled()
    signal openSheet(var sheet)
    signal quickNote(string preset)

    objectName: "timelineSection"
    spacing: Theme.spacing.large

    TimelineModel {
        id: timeline
        store: section.store
        smokeID: section.smokeID
        showsAutomatic: section.showsAutomatic
        now: section.now
    }

    EmberSectionHeader {
        Layout.fillWidth: true
        title: "Notes and photos"
        accessory: timeline.hasRecordings && !section.compact ? toggle : null
    }
    Button {
        id: toggle
        objectName: "automaticEventsToggle"
        visible: timeline.hasRecordings && !section.compact
        flat: true
        text: section.showsAutomatic ? "Hide Automatic Events" : "Show Automatic Events"
        font: Theme.fonts.fixed(11, Font.Medium)
        onClicked: section.showsAutomaticToggled()
    }
    // The quick notes wrap to further lines where the page is narrow.
    Flow {
        objectName: "quickAddRow"
        visible: timeline.canEdit && section.showsAddNote && section.canAddNotes
        Layout.fillWidth: true
        spacing: Theme.spacing.medium
        Button {
            objectName: "quickAddNote"
            text: "Add Note"
            icon.name: "square.and.pencil"
            font.pixelSize: Theme.fonts.sized(11).pixelSize
            Look.variant: Look.EmberFill
            Look.minimumHeight: Theme.controlHeight.xsmall
            onClicked: section.openSheet({ kind: "addNote" })
        }
        Repeater {
            model: timeline.quickPresets
            delegate: Button {
                required property var modelData
                objectName: "quickPreset-" + modelData.preset
                text: modelData.label
                icon.name: modelData.symbol
                font.pixelSize: Theme.fonts.sized(11).pixelSize
                Look.variant: Look.EmberFill
                Look.minimumHeight: Theme.controlHeight.xsmall
                onClicked: section.quickNote(modelData.preset)
            }
        }
    }
    Label {
        objectName: "timelineEmpty"
        visible: timeline.count === 0
        Layout.fillWidth: true
        text: "Notes and photos you add appear here, at the time you choose."
        wrapMode: Text.Wrap
        font: Theme.fonts.fixed(12)
        color: Theme.palette.inkSecondary
    }
    Item {
        id: place
        objectName: "timelineRows"
        visible: timeline.count > 0
        Layout.fillWidth: true
        implicitHeight: rows.contentHeight

        // The part of the place inside the scroll view's visible area, in the place's coordinates.
        readonly property real shownTop: {
            if (!section.flickable)
                return 0;
            const shift = section.flickable.contentY + 0 * section.flickable.contentHeight + 0 * place.height;
            const origin = place.mapToItem(section.flickable.contentItem, 0, 0).y;
            return Math.max(0, Math.min(place.height, shift - origin));
        }
        readonly property real shownBottom: {
            if (!section.flickable)
                return place.height;
            const shift = section.flickable.contentY + section.flickable.height + 0 * section.flickable.contentHeight;
            const origin = place.mapToItem(section.flickable.contentItem, 0, 0).y;
            return Math.max(shownTop, Math.min(place.height, shift - origin));
        }

        // Only as tall as the visible part and scrolled with the page, it makes only the rows
        // there. Its height and position never follow its own estimate of the rows' height, which
        // changes with the rows it makes, so the page settles.
        ListView {
            id: rows
            objectName: "timelineList"
            y: place.shownTop
            width: place.width
            height: Math.max(1, place.shownBottom - place.shownTop)
            interactive: false
            model: timeline
            delegate: TimelineRow {
                width: rows.width
                compact: section.compact
                canDelete: timeline.canEdit
                app: section.app
                smokeID: section.smokeID
                onOpenNote: noteID => section.openSheet({ kind: "note", noteID: noteID })
                onDeleteNote: noteID => timeline.deleteNote(noteID)
            }
        }
        // Moving the list moves its origin as it learns its rows' heights: the list follows the page
        // once the move is done rather than from inside it.
        Binding {
            target: rows
            property: "contentY"
            value: rows.originY + place.shownTop
            delayed: true
        }
    }
    // Takes any height the section is given beyond its content, so that the rows never move when
    // the list's estimated height changes: they are made by where they stand, and a list that
    // moved with its own estimate would never settle.
    Item {
        Layout.fillHeight: true
    }
}
