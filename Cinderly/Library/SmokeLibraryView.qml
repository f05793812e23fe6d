import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Library

// The library of the user's smokes, for the smokes, upcoming, now, past and search sections: a
// heading, the banners, the search field, the filter bar and the smokes in their sections, or what
// stands in their place (suggestions, loading, a load problem, an empty state). Only the rows in
// view are made. The same view stays while the user moves between its sections, so its filter and
// its choice of smokes to compare stay too.
// Its delegates read the page's ids, which this qmllint cannot follow into a component.
// qmllint disable unqualified
Item {
    id: page

    property bool searching: false
    // The program's model unless a host gives other inputs (the gallery's fixtures).
    property var app: AppModel
    property var store: AppModel.store
    property int section: AppModel.selectedTab
    property string unit: AppModel.settings.unit
    property var recentSearches: AppModel.settings.recentSearches
    // The cooks being compared, shown over the library until the user goes back; null for none.
    property var comparing: null
    // "Smoke this again": the serve-time sheet for a smoke, then, when the user chooses to edit
    // its plan, the new-smoke sheet over that draft. Both come from other modules, by URL.
    property url serveTimeSheet: "qrc:/qt/qml/Cinderly/ServePlanning/ServeTimeSheet.qml"
    property url newSmokeSheet: "qrc:/qt/qml/Cinderly/SmokeEditors/NewSmokeSheet.qml"
    property var copiedDraft: null

    readonly property real margin: width < 600 ? 16 : 28
    readonly property real columnWidth: Math.min(1440, width) - 2 * margin
    readonly property real minimumCardWidth: Theme.accessibilitySize ? 1000 : 285
    readonly property real gridSpacing: 16

    objectName: "smokeLibraryView"

    // The fleet's list models come from a module whose bases qmllint cannot follow; from here on
    // it checks nothing.
    // qmllint disable
    SmokeLibraryModel {
        id: libraryModel
        objectName: "libraryModel"
        store: page.store
        app: page.app
        section: page.section
        searching: page.searching
        columns: Math.max(1, Math.floor((page.columnWidth + page.gridSpacing) / (page.minimumCardWidth + page.gridSpacing)))
    }

    EmberBackground {
        anchors.fill: parent
        glow: false
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        onActivated: libraryModel.refresh()
    }
    Connections {
        target: libraryModel
        function onAgainReady(smokeID) {
            againContent.setSource(page.serveTimeSheet, { sourceSmokeID: smokeID });
            againSheet.open();
        }
    }

    ListView {
        id: list
        objectName: "libraryList"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: compareBar.visible ? compareBar.top : parent.bottom
        clip: true
        visible: page.comparing === null
        model: libraryModel
        spacing: page.gridSpacing
        reuseItems: true
        // Its rows are headings and rows of cards, none of them current: a current row would take
        // the keyboard focus from the search field in the header as soon as results come.
        currentIndex: -1
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        header: Item {
            width: list.width
            implicitHeight: top.implicitHeight + 24 + 12 + page.margin + (page.width < 600 ? 4 : 12)

            LibraryPageTop {
                id: top
                x: (list.width - page.columnWidth) / 2
                y: page.margin + (page.width < 600 ? 4 : 12)
                width: page.columnWidth
                library: libraryModel
                searching: page.searching
                store: page.store
                recentSearches: page.recentSearches
            }
        }
        footer: Item {
            width: list.width
            height: page.margin + 28
        }

        delegate: Item {
            id: row
            required property string kind
            required property string title
            required property var smokes
            required property var comparable

            width: list.width
            implicitHeight: kind === "heading" ? heading.implicitHeight : cards.implicitHeight
            // A row the list keeps for reuse is only hidden from drawing, at its old place: Tab
            // would stop on its cards there.
            property bool pooled: false
            enabled: !pooled
            ListView.onPooled: pooled = true
            ListView.onReused: pooled = false

            WorkspaceSectionHeading {
                id: heading
                objectName: "librarySection"
                visible: row.kind === "heading"
                x: (list.width - page.columnWidth) / 2
                width: page.columnWidth
                title: row.title
            }
            Row {
                id: cards
                visible: row.kind === "cards"
                x: (list.width - page.columnWidth) / 2
                width: page.columnWidth
                spacing: page.gridSpacing

                // By count, so that a row the list reuses keeps its cards and only gives them
                // other smokes.
                Repeater {
                    model: row.kind === "cards" ? row.smokes.length : 0
                    delegate: LibraryCardCell {
                        required property int index
                        width: Math.floor((page.columnWidth - (libraryModel.columns - 1) * page.gridSpacing) / libraryModel.columns)
                        library: libraryModel
                        cardSmoke: row.smokes[index]
                        store: page.store
                        unit: page.unit
                    }
                }
            }
        }
    }

    CompareBar {
        id: compareBar
        objectName: "compareBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: libraryModel.selecting && page.comparing === null
        library: libraryModel
        onCompare: ids => page.comparing = ids
    }

    Loader {
        objectName: "libraryComparison"
        anchors.fill: parent
        active: page.comparing !== null
        sourceComponent: CompareView {
            cookIDs: page.comparing
            app: page.app
            store: page.store
            unit: page.unit
            onCloseRequested: page.comparing = null
        }
    }

    Dialog {
        id: againSheet
        objectName: "smokeAgainSheet"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape
        contentItem: Loader {
            id: againContent
        }
        // The new-smoke sheet opens only once this one has gone.
        onClosed: {
            againContent.source = "";
            if (page.copiedDraft !== null) {
                copyContent.setSource(page.newSmokeSheet, { draft: page.copiedDraft });
                copySheet.open();
            }
        }
        Connections {
            target: againContent.item
            ignoreUnknownSignals: true
            function onCreated(smokeID) {
                againSheet.close();
                page.app.openSmoke(smokeID);
            }
            function onEdit(draft) {
                page.copiedDraft = draft;
                againSheet.close();
            }
            function onCloseRequested() {
                againSheet.close();
            }
        }
    }
    Dialog {
        id: copySheet
        objectName: "smokeCopySheet"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape
        contentItem: Loader {
            id: copyContent
        }
        onClosed: {
            copyContent.source = "";
            page.copiedDraft = null;
        }
        Connections {
            target: copyContent.item
            ignoreUnknownSignals: true
            function onCreated(smokeID) {
                copySheet.close();
                page.app.openSmoke(smokeID);
            }
            function onCloseRequested() {
                copySheet.close();
            }
        }
    }
}
