import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.MainWindow
import TesselUI

// The dashboard: the first section of the main window, one scrolling page that greets the user,
// counts the smokes in progress, upcoming and past, shows those on the smoker, the next plan and the
// latest finished ones, and the user's smokers.
ScrollView {
    id: page

    // The fleet's types come from a module whose list models qmllint cannot follow to their base.
    property var store: AppModel.store // qmllint disable type
    property var account: AppModel.account // qmllint disable type
    readonly property string contentState: store ? DashboardText.contentState(store.smokesLoaded, store.loadProblem,
                                                                              account ? account.sessionExpired : false)
                                                 : "loading"

    objectName: "dashboardView"
    contentWidth: availableWidth

    // Refreshes the smokers and cooks, then the smokes, whether or not the refresh worked.
    function reload() {
        const refresh = AppModel.actions.refresh(true);
        if (!refresh.running) {
            AppModel.actions.reloadSmokes();
            return;
        }
        refresh.settled.connect(() => AppModel.actions.reloadSmokes());
    }

    background: EmberBackground {
        glow: false
    }

    Item {
        width: page.availableWidth
        implicitHeight: column.implicitHeight + column.y + layout.pagePadding + layout.bottomPadding

        DashboardLayout {
            id: layout
            width: page.availableWidth
            accessibilitySize: Theme.accessibilitySize
        }
        // qmllint disable
        SmokeListModel {
            id: activeSmokes
            store: page.store
            which: "active"
        }
        ActiveSmokeOrder {
            id: orderedActive
            store: page.store
        }
        SmokeListModel {
            id: upcomingSmokes
            store: page.store
            which: "upcoming"
            limit: 1
        }
        SmokeListModel {
            id: pastSmokes
            store: page.store
            which: "past"
            limit: 4
        }
        SmokerListModel {
            id: smokers
            store: page.store
            unit: AppModel.settings.unit
        }

        // qmllint enable
        Shortcut {
            sequences: ["F5", "Ctrl+R"]
            onActivated: page.reload()
        }

        ColumnLayout {
            id: column
            objectName: "dashboardColumn"
            width: Math.min(parent.width - 2 * layout.pagePadding, layout.maximumWidth)
            x: (parent.width - width) / 2
            y: layout.pagePadding + layout.extraTopPadding
            spacing: Theme.spacing.page

            // Placed by hand: a grid kept the heading's height from before its title unwrapped at
            // the page's width, and left the button below its own bottom.
            Item {
                id: heading
                objectName: "dashboardHeading"
                readonly property bool sideBySide: layout.headingSideBySide
                Layout.fillWidth: true
                Layout.preferredHeight: sideBySide ? Math.max(headingText.height, newSmoke.height)
                                                   : headingText.height + Theme.spacing.xxxlarge + newSmoke.height

                WorkspaceHeading {
                    id: headingText
                    width: heading.sideBySide ? heading.width - newSmoke.width - Theme.spacing.page : heading.width
                    height: implicitHeight
                    y: heading.sideBySide ? (heading.height - height) / 2 : 0
                    eyebrow: "Your dashboard"
                    title: "Make time for a good smoke."
                    subtitle: "Your plans, temperatures, and notes. All together."
                    titleSize: Theme.fonts.scaled(layout.headingTitleSize, TextStyle.LargeTitle)
                }
                Button {
                    id: newSmoke
                    objectName: "dashboardNewSmoke"
                    x: heading.sideBySide ? heading.width - width : 0
                    y: heading.sideBySide ? (heading.height - height) / 2 : headingText.height + Theme.spacing.xxxlarge
                    highlighted: true
                    text: "New smoke"
                    icon.name: "plus"
                    onClicked: AppModel.newSmokeRequested = true
                }
            }

            ViewSlot {
                objectName: "smokesBanners"
                Layout.fillWidth: true
                view: ViewPlaces.smokesBanners
            }

            ColumnLayout {
                objectName: "dashboardLoading"
                visible: page.contentState === "loading"
                Layout.fillWidth: true
                Layout.minimumHeight: layout.loadingMinimumHeight
                spacing: Theme.spacing.large

                Item { Layout.fillHeight: true }
                BusyIndicator {
                    Layout.alignment: Qt.AlignHCenter
                    running: parent.visible
                }
                // Filling the width lets the column fill the page's, so both are centred in it.
                StyledText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Loading your dashboard…"
                    textStyle: TextStyle.Subheadline
                    color: Theme.palette.inkSecondary
                }
                Item { Layout.fillHeight: true }
            }

            WorkspaceEmpty {
                objectName: "dashboardFailed"
                visible: page.contentState === "failed"
                Layout.fillWidth: true
                symbol: "wifi.exclamationmark"
                title: "Your dashboard couldn't load"
                message: "Try again to load your smokes and smokers."
                actionTitle: "Try again"
                hasAction: true
                onActionTriggered: page.reload()
            }

            WorkspaceEmpty {
                objectName: "dashboardSessionExpired"
                visible: page.contentState === "expired"
                Layout.fillWidth: true
                symbol: "person.crop.circle.badge.exclamationmark"
                // The account pane's own sentence and sign-in.
                title: "Sign in again to continue."

                // Made only while it shows: it needs the account, which previews have none of.
                Loader {
                    active: page.contentState === "expired" && page.account !== null
                    sourceComponent: ColumnLayout {
                        spacing: Theme.spacing.regular
                        SignInWithAppleControl {
                            objectName: "dashboardSessionExpiredSignIn"
                            Layout.alignment: Qt.AlignHCenter
                            model: page.account // qmllint disable unqualified
                            anchor: Window.window
                        }
                        BrowserSignInWait {
                            Layout.fillWidth: true
                            model: page.account // qmllint disable unqualified
                            keepsRoom: true
                            font: Theme.fonts.text(TextStyle.Footnote)
                            color: Theme.palette.inkSecondary
                        }
                    }
                }
            }

            GridLayout {
                objectName: "quickLinks"
                visible: page.contentState === "loaded"
                Layout.fillWidth: true
                columns: layout.quickLinkColumns
                rowSpacing: Theme.spacing.large
                columnSpacing: Theme.spacing.large

                DashboardQuickLink {
                    objectName: "quickLinkNow"
                    title: "In progress"
                    count: activeSmokes.total
                    symbol: "flame"
                    layout: layout
                    onClicked: AppModel.selectedTab = AppModel.AppTab.now
                }
                DashboardQuickLink {
                    objectName: "quickLinkUpcoming"
                    title: "Upcoming"
                    count: upcomingSmokes.total
                    symbol: "calendar"
                    layout: layout
                    onClicked: AppModel.selectedTab = AppModel.AppTab.upcoming
                }
                DashboardQuickLink {
                    objectName: "quickLinkPast"
                    title: "Past smokes"
                    count: pastSmokes.total
                    symbol: "book.closed"
                    layout: layout
                    onClicked: AppModel.selectedTab = AppModel.AppTab.past
                }
            }

            GridLayout {
                objectName: "dashboardSections"
                visible: page.contentState === "loaded"
                Layout.fillWidth: true
                columns: layout.twoColumns ? 2 : 1
                columnSpacing: Theme.spacing.section
                rowSpacing: Theme.spacing.page

                ColumnLayout {
                    id: mainColumn
                    objectName: "dashboardMainColumn"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: Theme.spacing.page

                    ColumnLayout {
                        objectName: "onTheSmoker"
                        visible: activeSmokes.total > 0
                        Layout.fillWidth: true
                        spacing: Theme.spacing.large

                        WorkspaceSectionHeading {
                            Layout.fillWidth: true
                            title: "On the smoker"
                            actionTitle: "View all"
                            hasAction: true
                            onActionTriggered: AppModel.selectedTab = AppModel.AppTab.now
                        }
                        DashboardSmokeGrid {
                            objectName: "activeSmokeGrid"
                            Layout.fillWidth: true
                            layout: layout
                            model: orderedActive
                            minimumCardWidth: layout.smokeCardMinimumWidth
                        }
                    }

                    ColumnLayout {
                        objectName: "upNext"
                        visible: upcomingSmokes.total > 0
                        Layout.fillWidth: true
                        spacing: Theme.spacing.large

                        WorkspaceSectionHeading {
                            Layout.fillWidth: true
                            title: "Up next"
                            actionTitle: "All plans"
                            hasAction: true
                            onActionTriggered: AppModel.selectedTab = AppModel.AppTab.upcoming
                        }
                        LayoutRepeater {
                            model: upcomingSmokes
                            delegate: SmokeCardSlot {
                                required property var smoke
                                Layout.fillWidth: true
                                cardSmoke: smoke
                                featured: true
                            }
                        }
                    }

                    DashboardNextSmoke {
                        objectName: "nextSmokeCard"
                        visible: upcomingSmokes.total === 0
                        Layout.fillWidth: true
                        layout: layout
                        title: DashboardText.nextSmokeTitle(upcomingSmokes.total, activeSmokes.total, pastSmokes.total)
                    }

                    ColumnLayout {
                        objectName: "fromYourLogbook"
                        visible: pastSmokes.total > 0
                        Layout.fillWidth: true
                        spacing: Theme.spacing.large

                        WorkspaceSectionHeading {
                            Layout.fillWidth: true
                            title: "From your logbook"
                            actionTitle: "View all"
                            hasAction: true
                            onActionTriggered: AppModel.selectedTab = AppModel.AppTab.past
                        }
                        DashboardSmokeGrid {
                            objectName: "pastSmokeGrid"
                            Layout.fillWidth: true
                            layout: layout
                            model: pastSmokes
                            minimumCardWidth: layout.smokeCardMinimumWidth
                        }
                    }
                }

                ColumnLayout {
                    objectName: "yourSmokers"
                    Layout.fillWidth: !layout.twoColumns
                    Layout.preferredWidth: layout.twoColumns ? layout.sideColumnWidth : -1
                    Layout.maximumWidth: layout.twoColumns ? layout.sideColumnWidth : layout.maximumWidth
                    Layout.alignment: Qt.AlignTop
                    spacing: Theme.spacing.large

                    WorkspaceSectionHeading {
                        Layout.fillWidth: true
                        title: "Your smokers"
                        actionTitle: "Manage"
                        hasAction: true
                        onActionTriggered: {
                            AppModel.selectedTab = AppModel.AppTab.settings;
                            AppModel.showsDevices = true;
                        }
                    }
                    GridLayout {
                        id: smokerGrid
                        objectName: "smokerGrid"
                        visible: smokers.count > 0 // qmllint disable
                        Layout.fillWidth: true
                        columns: layout.columns(width, layout.smokerCardMinimumWidth, Theme.spacing.large)
                        rowSpacing: Theme.spacing.large
                        columnSpacing: Theme.spacing.large

                        LayoutRepeater {
                            model: smokers
                            delegate: Button {
                                id: smokerButton
                                required property string smokerID
                                required property string name
                                required property string modelName
                                required property bool isRecording
                                required property var cookTitle
                                required property var cookState
                                required property var badge
                                required property var grillText

                                objectName: "smokerCard-" + smokerID
                                Look.variant: Look.Card
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                Layout.alignment: Qt.AlignTop
                                Accessible.name: smokerCard.spokenText
                                onClicked: AppModel.selectedSmokerID = smokerID

                                contentItem: DashboardSmoker {
                                    id: smokerCard
                                    name: smokerButton.name
                                    modelName: smokerButton.modelName
                                    isRecording: smokerButton.isRecording
                                    cookTitle: smokerButton.cookTitle === undefined ? "" : smokerButton.cookTitle
                                    cookState: smokerButton.cookState === undefined ? "" : smokerButton.cookState
                                    badge: smokerButton.badge
                                    grillText: smokerButton.grillText === undefined ? "" : smokerButton.grillText
                                }
                            }
                        }
                    }
                    Button {
                        objectName: "addSmoker"
                        visible: smokers.count > 0 // qmllint disable
                        Layout.fillWidth: true
                        text: "Add smoker"
                        icon.name: "plus"
                        onClicked: AppModel.presentedSetup = "addSmoker"
                    }
                    WorkspaceEmpty {
                        objectName: "connectYourSmoker"
                        visible: smokers.count === 0 // qmllint disable
                        Layout.fillWidth: true
                        symbol: "flame"
                        title: "Connect your smoker"
                        message: "Add a smoker to record temperatures with your smoke."
                        actionTitle: "Add smoker"
                        hasAction: true
                        onActionTriggered: AppModel.presentedSetup = "addSmoker"
                    }
                }
            }
        }
    }
}
