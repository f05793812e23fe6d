import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.MainWindow

// What the main window shows to someone with an account: the header, the selected section in one
// navigation stack with smoke pages pushed over it, and the section bar along the bottom when the
// window is narrow. Requests of the application model (open this smoke, plan a new one, show this
// section) become navigation here.
Item {
    id: view

    required property SheetQueue sheets
    readonly property bool wide: navigation.isWide(width, Theme.accessibilitySize)
    // The stack starts afresh whenever either changes.
    readonly property string stackIdentity: navigation.navigationSelection + "/" + navigation.navigationReset
    readonly property string rootTitle: AppModel.selectedTab === AppModel.AppTab.settings ? "Settings" : "Cinderly"

    objectName: "mainView"
    // What the section bar covers along the bottom edge, which the window's toast stands above.
    readonly property real bottomInset: wide ? 0 : sectionBar.height
    // Where the window's alert banner stands, and the room it takes there, which the root view
    // sets: below the header and above the page, so that it covers neither.
    readonly property Item bannerPlace: bannerRoom
    property real bannerHeight: 0

    MainNavigation {
        id: navigation
        objectName: "mainNavigation"
        app: AppModel
        onPathChanged: view.showPath()
    }

    // The smoke ids of the pages above the section's, as pushed.
    property var shownPath: []
    // The smoke page on top, once loaded; it may have pages of its own pushed over it, which going
    // back passes through first.
    readonly property var stackTop: stack.currentItem
    readonly property var pushedView: navigation.path.length > 0 && stackTop ? stackTop.item : null
    readonly property bool pushedViewGoesBack: pushedView !== null && pushedView.canGoBack === true

    function goBack() {
        if (pushedViewGoesBack)
            pushedView.goBack();
        else
            navigation.pop();
    }

    function restartStack() {
        stack.clear(StackView.Immediate);
        shownPath = [];
        stack.push(sectionRoot, {}, StackView.Immediate);
        showPath();
    }
    function showPath() {
        if (stack.depth === 0)
            return;
        const path = navigation.path;
        let kept = 0;
        while (kept < shownPath.length && kept < path.length && shownPath[kept] === path[kept])
            ++kept;
        if (kept < shownPath.length)
            stack.pop(stack.get(kept), StackView.Immediate);
        for (let index = kept; index < path.length; ++index)
            stack.push(smokePage, { smokeID: path[index], toolbarPlace: pageToolbar }, StackView.Immediate);
        shownPath = path.slice();
    }

    onStackIdentityChanged: restartStack()
    Component.onCompleted: {
        restartStack();
        navigation.appear();
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.windowBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        WorkspaceHeader {
            id: header
            Layout.fillWidth: true
            // Over the banner, which slides out from under it.
            z: 1
            selection: navigation.navigationSelection
            wide: view.wide
            alarmCount: navigation.alarmCount
            alarmCountText: navigation.alarmCountText
            alarmBadgeLabel: navigation.alarmBadgeLabel
            onChoose: tab => navigation.choose(tab)
            onCreate: navigation.creating = true
        }
        Item {
            id: bannerRoom
            objectName: "bannerRoom"
            Layout.fillWidth: true
            Layout.preferredHeight: view.bannerHeight
        }
        // The back bar of a pushed page, titled with the page below, with the page's toolbar at its
        // trailing end.
        RowLayout {
            objectName: "backBar"
            visible: navigation.path.length > 0
            // Over the page, which would cover the lower edge of the back button's ring.
            z: 1
            Layout.fillWidth: true
            // The ends of the page's content, where the page says where they are.
            Layout.leftMargin: view.pushedView && typeof view.pushedView.barInset === "number" ? view.pushedView.barInset
                               : view.wide ? Theme.spacing.section : Theme.spacing.xxlarge
            Layout.rightMargin: Layout.leftMargin
            Layout.topMargin: Theme.spacing.xsmall
            spacing: Theme.spacing.medium

            Button {
                objectName: "backButton"
                flat: true
                icon.name: "chevron.left"
                text: view.pushedViewGoesBack ? view.pushedView.backTitle : view.rootTitle
                Accessible.name: "Back to " + text
                onClicked: view.goBack()
            }
            Item {
                Layout.fillWidth: true
            }
            Row {
                id: pageToolbar
                objectName: "pageToolbarPlace"
            }
        }
        StackView {
            id: stack
            objectName: "navigationStack"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
        }
        Item {
            id: sectionBar
            objectName: "sectionBar"
            visible: !view.wide
            Layout.fillWidth: true
            implicitHeight: bar.implicitHeight + Theme.spacing.medium + Theme.spacing.xsmall

            Rectangle {
                anchors.fill: parent
                color: Theme.palette.windowBackground
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: MainWindowMetrics.hairline
                color: Theme.palette.hairline
            }
            WorkspaceNavigation {
                id: bar
                objectName: "barNavigation"
                x: Theme.spacing.large
                y: Theme.spacing.medium
                width: parent.width - 2 * Theme.spacing.large
                selection: navigation.navigationSelection
                compact: true
                onChoose: tab => navigation.choose(tab)
            }
        }
    }

    Shortcut {
        sequences: ["Alt+Left", "Back"]
        enabled: navigation.path.length > 0
        onActivated: view.goBack()
    }

    Component {
        id: sectionRoot

        ViewSlot {
            objectName: "sectionContent"
            view: AppModel.selectedTab === AppModel.AppTab.settings ? ViewPlaces.settingsView
                  : AppModel.selectedTab === AppModel.AppTab.dashboard ? Qt.resolvedUrl("DashboardView.qml")
                  : ViewPlaces.smokeLibraryView
            inputs: AppModel.selectedTab === AppModel.AppTab.settings || AppModel.selectedTab === AppModel.AppTab.dashboard
                    ? ({}) : ({ searching: AppModel.selectedTab === AppModel.AppTab.search })
        }
    }
    Component {
        id: smokePage

        ViewSlot {
            id: page
            objectName: "smokePage"
            property string smokeID
            view: ViewPlaces.smokeDetailView
            // The trailing end of the back bar.
            property Item toolbarPlace: null
            inputs: ({ smokeID: page.smokeID, toolbarPlace: page.toolbarPlace })
        }
    }

    RoutedSheet {
        id: newSmokeSheet
        queue: view.sheets
        name: "newSmokeSheet"
        wanted: navigation.creating
        onDismissed: navigation.creating = false

        contentItem: ViewSlot {
            id: newSmoke
            view: ViewPlaces.newSmokeSheet
        }
        Connections {
            target: newSmoke.item
            ignoreUnknownSignals: true
            function onCreated(smokeID) {
                navigation.created(smokeID);
            }
            function onCloseRequested() {
                newSmokeSheet.close();
            }
        }
    }
}
