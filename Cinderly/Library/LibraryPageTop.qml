import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Library
import TesselUI

// Everything of the library above its sections: the heading, the banners, the search field, the
// filter bar outside search, and what stands in place of the sections when there are none to show.
ColumnLayout {
    id: top

    required property SmokeLibraryModel library
    property bool searching: false
    property var store
    property var recentSearches: []
    readonly property var emptyState: library.emptyState

    spacing: 24

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacing.medium

        WorkspaceHeading {
            objectName: "libraryHeading"
            Layout.fillWidth: true
            eyebrow: top.searching ? "Your collection" : "Plan. Record. Repeat."
            title: top.searching ? "Find your next favorite." : "Your smokes."
            subtitle: top.searching ? "Search titles, food, notes, and phases." : "From the first plan to the last slice."
        }
        // The refresh command's progress, until the store has answered.
        BusyIndicator {
            objectName: "libraryRefreshing"
            Layout.alignment: Qt.AlignTop
            visible: running
            running: top.library.refreshing
            Accessible.name: "Refreshing your smokes"
        }
    }

    SmokesBanners {
        Layout.fillWidth: true
        store: top.store
    }

    LibrarySearchField {
        Layout.fillWidth: true
        library: top.library
        searching: top.searching
    }

    LibraryFilterBar {
        visible: !top.searching
        Layout.fillWidth: true
        library: top.library
    }

    SearchSuggestions {
        visible: top.library.contentState === "suggestions"
        Layout.fillWidth: true
        library: top.library
        recentSearches: top.recentSearches
    }

    WorkspaceEmpty {
        objectName: "libraryEmpty"
        visible: top.library.contentState === "empty"
        Layout.fillWidth: true
        symbol: top.emptyState.symbol
        title: top.emptyState.title
        message: top.emptyState.message
        actionTitle: top.emptyState.actionTitle
        hasAction: true
        onActionTriggered: {
            if (top.emptyState.clearsFilters)
                top.library.clearFilters();
            else
                AppModel.newSmokeRequested = true;
        }
    }

    ColumnLayout {
        objectName: "libraryLoading"
        visible: top.library.contentState === "loading"
        Layout.fillWidth: true
        Layout.minimumHeight: 200
        spacing: Theme.spacing.large
        Item { Layout.fillHeight: true }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: parent.visible
        }
        StyledText {
            Layout.alignment: Qt.AlignHCenter
            text: "Loading your smokes…"
            color: Theme.palette.inkSecondary
        }
        Item { Layout.fillHeight: true }
    }

    WorkspaceEmpty {
        objectName: "librarySessionExpired"
        visible: top.library.contentState === "expired"
        Layout.fillWidth: true
        symbol: "person.crop.circle.badge.exclamationmark"
        // The account pane's own sentence and sign-in.
        title: "Sign in again to continue."

        // Made only while it shows: it needs the account, which previews have none of.
        Loader {
            active: top.library.contentState === "expired" && AppModel.account !== null // qmllint disable type
            sourceComponent: ColumnLayout {
                spacing: Theme.spacing.regular
                SignInWithAppleControl {
                    objectName: "librarySessionExpiredSignIn"
                    Layout.alignment: Qt.AlignHCenter
                    model: AppModel.account // qmllint disable type
                    anchor: Window.window
                }
                BrowserSignInWait {
                    Layout.fillWidth: true
                    model: AppModel.account // qmllint disable type
                    keepsRoom: true
                    font: Theme.fonts.text(TextStyle.Footnote)
                    color: Theme.palette.inkSecondary
                }
            }
        }
    }

    WorkspaceEmpty {
        objectName: "libraryProblem"
        visible: top.library.contentState === "problem"
        Layout.fillWidth: true
        symbol: "wifi.exclamationmark"
        title: "Your smokes couldn't load"
        message: "Try again to load your collection."
        actionTitle: "Try again"
        hasAction: true
        onActionTriggered: top.library.refresh()
    }
}
