import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.LiveDevice
import Cinderly.SmokeDetail

// The page of one smoke over a fleet store: the unavailable view while the store lacks the smoke,
// else its toolbar and its sections in the phone, column or wide layout for the page's width and
// text size (only that layout exists), its one sheet, the delete confirmation and the exports.
// The device page, the comparison and another smoke's page are pushed over it. Its toolbar, and
// the way back from a pushed page, stand in a bar of the page's own unless a host with a back bar
// of its own takes them: the host gives `toolbarPlace` and asks `canGoBack`, `backTitle` and
// `goBack()`.
//
//     SmokeDetailPage { store: ...; unit: "F"; smokeID: ... }
// Pages and layouts load when shown: their components read this page's state, which this qmllint
// cannot follow into a component.
// qmllint disable unqualified
Item {
    id: page

    property FleetStore store
    property string unit: "F"
    property string smokeID
    // The application model where there is one (the application sets it; the gallery and tests
    // do not), for the cards of other parts that act through it.
    property var app: null
    // The sheet on screen, a map with its kind (see SmokeSheet.h), or null.
    property var sheet: null
    property bool showsAutomatic: false
    // The section to bring to the top ("notes"), cleared once there.
    property string scrollTarget: ""
    // The chart card has something to draw.
    readonly property bool chartShown: detail.chart.shows !== "none"
    // Where the host stands the toolbar of what the page shows (the trailing end of its back
    // bar); none: the page's own bar.
    property Item toolbarPlace: null
    // Where a toolbar of the page or of a page pushed over it goes; shown only while its page is
    // the one on top.
    readonly property Item placeForToolbars: toolbarPlace ?? ownToolbarPlace
    // A page is pushed over this one: going back pops it (or goes back within it, when it has pages
    // of its own), to the page titled `backTitle`.
    readonly property bool canGoBack: stack.depth > 1
    readonly property string backTitle: !canGoBack ? ""
                                        : pushed && pushed.canGoBack === true ? pushed.backTitle
                                        : detail.smoke.title || "Smoke"
    // The content's least margin at each side and its greatest width; the bar's ends line up with
    // the content's edges (`barInset`), in the page's own bar as in a host's; a page pushed over
    // this one with content of its own width gives its own.
    readonly property real contentInset: detail.layout === "phone" ? Theme.spacing.xxlarge : Theme.spacing.page
    readonly property real contentMaxWidth: detail.layout === "wide" ? 1400 : 1000
    readonly property real barInset: pushed && typeof pushed.barInset === "number" ? pushed.barInset
                                     : Math.max(contentInset, (width - contentMaxWidth) / 2)
    // The page pushed on top, which may have pages of its own.
    readonly property var pushed: stack.depth > 1 ? stack.currentItem : null

    readonly property alias model: detail
    readonly property bool inSmokeWindow: Window.window !== null && Window.window.objectName === "smoke"
    readonly property bool found: detail.found

    // The page asks whoever shows it to close it (after its smoke was deleted).
    signal dismissRequested()

    objectName: "smokeDetailPage"
    implicitWidth: 720
    implicitHeight: 640

    // Opens a sheet by value or by kind; false for a kind the page does not know or cannot show.
    function openSheet(value) {
        const chosen = detail.sheet(value);
        if (chosen.kind === undefined || !detail.found || !SmokeSheetPlaces.has(chosen.kind))
            return false;
        page.sheet = chosen;
        return true;
    }
    function choose(id) {
        switch (id) {
        case "addNote": openSheet({ kind: "addNote" }); break;
        case "photos": scrollTarget = "notes"; break;
        case "exportJSON": exporter.exportJSON(); break;
        case "exportZip": exporter.exportZip(); break;
        case "delete": if (!detail.deleting) deleteConfirmation.open(); break;
        case "openInNewWindow": WindowRegistry.open("smoke", page.smokeID); break;
        default: openSheet(id); break;
        }
    }
    // The primary action's step: a phase start or the finish through the store, or its sheet.
    function runPrimaryAction() {
        const run = detail.primaryAction.run;
        if (run && run.kind === "sheet")
            openSheet(run.sheet);
        else
            detail.runPrimaryAction();
    }
    function openDevice(deviceID) {
        stack.push(devicePage, { deviceID: deviceID });
    }
    // The comparison of this smoke's cooks with earlier ones, pushed over the page; its Back pops it.
    function openComparison(cookIDs) {
        if (SmokeSheetPlaces.has("compare"))
            stack.push(comparePage, { cookIDs: cookIDs });
    }
    // The card of earlier smokes and the comparison come by URL: their signals are looked up.
    function followComparisons(card: var) {
        card.compareRequested.connect(cookIDs => page.openComparison(cookIDs));
    }
    // The card of earlier smokes is made only for a smoke that is not finished and has a food; it
    // hides itself while it has no list, and then takes no room.
    readonly property bool showsPreviousSmokes: detail.showsPreviousSmokes
                                                && SmokeSheetPlaces.has("previousSmokesCard")
    function cardShown(card: var): bool {
        return card !== null && card.visible;
    }
    function popOnClose(view: var) {
        view.closeRequested.connect(() => stack.pop());
    }
    // Another smoke's page over this one, with its toolbar where this page's stands.
    function openSmoke(smokeID) {
        const opened = stack.push(Qt.resolvedUrl("SmokeDetailPage.qml"),
                                  { store: page.store, unit: page.unit, app: page.app, smokeID: smokeID,
                                    toolbarPlace: page.placeForToolbars });
        if (opened)
            opened.dismissRequested.connect(() => page.closePushed(opened));
    }
    // A pushed smoke that was deleted goes, unless something was pushed over it meanwhile.
    function closePushed(smokePage: Item) {
        if (stack.currentItem === smokePage)
            stack.pop();
    }
    // A smoke window does not offer to open itself again.
    function moreForThisWindow(items: var): var {
        return inSmokeWindow ? items.filter(item => item.id !== "openInNewWindow") : items;
    }
    function goBack() {
        if (!canGoBack)
            return;
        if (pushed.canGoBack === true)
            pushed.goBack();
        else
            stack.pop();
    }

    SmokeDetailModel {
        id: detail
        store: page.store
        smokeID: page.smokeID
        width: page.width
        largeText: Theme.accessibilitySize
        unit: page.unit
        active: page.visible && stack.depth === 1
        onDeleted: page.dismissRequested()
    }
    SmokeExporter {
        id: exporter
        store: page.store
        smokeID: page.smokeID
        saveLocation: SaveLocation
    }
    FleetActions {
        id: actions
        store: page.store
    }
    // The user's refresh loads the smoke again; a failure leaves the page as it is.
    Shortcut {
        objectName: "refreshShortcut"
        sequences: [StandardKey.Refresh]
        enabled: detail.active && detail.found
        onActivated: detail.refresh()
    }
    // Back from a pushed page where the page's own bar offers it; a host with a bar has its own.
    Shortcut {
        sequences: ["Alt+Left", "Back"]
        enabled: page.toolbarPlace === null && page.canGoBack && page.visible
        onActivated: page.goBack()
    }
    // A smoke that leaves the store takes its sheet with it.
    onFoundChanged: if (!found) sheet = null

    WorkspaceEmpty {
        objectName: "smokeUnavailable"
        visible: !detail.found
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacing.page, 520)
        symbol: "flame"
        title: "This smoke was deleted or isn't available."
    }

    // The page's own bar, where no host takes its toolbar: back to this smoke from a page pushed
    // over it, and the toolbar of the page on top at the trailing end.
    RowLayout {
        id: ownBar
        objectName: "smokePageBar"
        visible: page.toolbarPlace === null && detail.found && (page.canGoBack || ownToolbarPlace.implicitWidth > 0)
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: page.barInset
        anchors.rightMargin: page.barInset
        anchors.topMargin: Theme.spacing.medium
        spacing: Theme.spacing.medium

        Button {
            objectName: "smokePageBack"
            visible: page.canGoBack
            flat: true
            icon.name: "chevron.left"
            text: page.backTitle
            Accessible.name: "Back to " + page.backTitle
            onClicked: page.goBack()
        }
        Item {
            Layout.fillWidth: true
        }
        Row {
            id: ownToolbarPlace
            objectName: "smokePageToolbarPlace"
        }
    }

    SmokeDetailToolbar {
        parent: page.placeForToolbars
        visible: page.visible && detail.found && stack.depth === 1
        items: detail.toolbar
        moreItems: page.moreForThisWindow(detail.moreMenu)
        preparingZip: exporter.preparingZip
        compact: detail.layout === "phone"
        onChosen: id => page.choose(id)
    }

    StackView {
        id: stack
        objectName: "smokeStack"
        visible: detail.found
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.top: ownBar.visible ? ownBar.bottom : parent.top
        anchors.topMargin: ownBar.visible ? Theme.spacing.medium : 0
        initialItem: content
    }

    Component {
        id: devicePage
        Item {
            id: deviceHolder
            property string deviceID
            // The device view has a `page` of its own, which would hide this page's id in its bindings.
            readonly property FleetStore store: page.store
            readonly property string unit: page.unit
            readonly property string smokeID: page.smokeID
            readonly property var app: page.app
            readonly property Item toolbarPlace: page.placeForToolbars
            readonly property real barInset: deviceView.contentInset
            DeviceLiveView {
                id: deviceView
                anchors.fill: parent
                app: deviceHolder.app
                store: deviceHolder.store
                unit: deviceHolder.unit
                smokeID: deviceHolder.smokeID
                deviceID: deviceHolder.deviceID
                toolbarPlace: deviceHolder.toolbarPlace
            }
        }
    }

    Component {
        id: comparePage
        Loader {
            id: compared
            property var cookIDs: []
            objectName: "comparePage"
            Component.onCompleted: setSource(SmokeSheetPlaces.compareView,
                                             { cookIDs: compared.cookIDs, store: page.store, unit: page.unit, app: page.app })
            onLoaded: page.popOnClose(item)
        }
    }

    Component {
        id: content
        Item {
            Flickable {
                id: scroller
                objectName: "smokeScroll"
                anchors.fill: parent
                clip: true
                contentWidth: width
                contentHeight: layoutLoader.height + Theme.spacing.wide
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                Loader {
                    id: layoutLoader
                    objectName: "layout-" + detail.layout
                    width: Math.min(scroller.width - 2 * page.contentInset, page.contentMaxWidth)
                    x: (scroller.width - width) / 2
                    y: detail.layout === "phone" ? Theme.spacing.xsmall : Theme.spacing.large
                    sourceComponent: detail.layout === "wide" ? wideLayout
                                     : detail.layout === "column" ? columnLayout : phoneLayout
                }

                // Brings a section to the top as far as the content allows, then forgets it.
                function scrollTo(target) {
                    if (!target || !layoutLoader.item)
                        return;
                    const section = find(layoutLoader.item, "section-" + target);
                    page.scrollTarget = "";
                    if (!section)
                        return;
                    const top = section.mapToItem(scroller.contentItem, 0, 0).y;
                    const goal = Math.max(0, Math.min(top, scroller.contentHeight - scroller.height));
                    scrollAnimation.stop();
                    if (Theme.reduceMotion) {
                        scroller.contentY = goal;
                    } else {
                        scrollAnimation.to = goal;
                        scrollAnimation.start();
                    }
                }
                function find(item, name) {
                    if (item.objectName === name)
                        return item;
                    for (let index = 0; index < item.children.length; ++index) {
                        const found = find(item.children[index], name);
                        if (found)
                            return found;
                    }
                    return null;
                }
                Connections {
                    target: page
                    function onScrollTargetChanged() { scroller.scrollTo(page.scrollTarget) }
                }
                NumberAnimation {
                    id: scrollAnimation
                    target: scroller
                    property: "contentY"
                    duration: 250
                    easing.type: Easing.OutCubic
                }
            }

            Component {
                id: statusHeader
                SmokeStatusHeader {
                    store: page.store
                    smokeID: page.smokeID
                    values: detail.header
                    title: detail.smoke.title || ""
                    chips: detail.chips
                    showsAddDeviceChip: detail.showsAddDeviceChip
                    canAddDevice: SmokeSheetPlaces.has("addDevice")
                    photoChip: detail.photoChip
                    compactChips: detail.layout === "phone"
                    onOpenDevice: deviceID => page.openDevice(deviceID)
                    onAddDevice: page.openSheet("addDevice")
                }
            }
            Component {
                id: timelineSection
                SmokeTimelineSection {
                    objectName: "section-notes"
                    store: page.store
                    smokeID: page.smokeID
                    now: detail.now
                    showsAutomatic: page.showsAutomatic
                    compact: detail.layout === "wide"
                    canAddNotes: SmokeSheetPlaces.has("addNote")
                    flickable: scroller
                    app: page.app
                    onShowsAutomaticToggled: page.showsAutomatic = !page.showsAutomatic
                    onOpenSheet: sheet => page.openSheet(sheet)
                    onQuickNote: preset => actions.addNote(page.smokeID, "", preset, undefined, [])
                }
            }

            Component {
                id: statusFacts
                StatusFacts {
                    values: detail.facts.status || ({})
                    layout: detail.layout
                }
            }
            Component {
                id: doneFacts
                DoneFactsRow {
                    facts: detail.facts.done || []
                }
            }
            Component {
                id: summaryCard
                SummaryCard {
                    facts: detail.facts
                    layout: detail.layout
                }
            }
            Component {
                id: lastTimeNote
                LastTimeNoteCard {
                    note: detail.facts.lastTimeNote || ""
                }
            }
            Component {
                id: statusLines
                StatusLinesBlock {
                    lines: detail.statusLines
                    showsCap: detail.layout === "column"
                }
            }
            Component {
                id: actionsRow
                PrimaryActionButton {
                    primary: detail.primaryAction
                    fullWidth: detail.layout !== "column"
                    layout: detail.layout
                    onRun: page.runPrimaryAction()
                    onEarlier: page.openSheet(detail.primaryAction.earlier)
                }
            }
            Component {
                id: finishPrompt
                FinishPromptCard {
                    prompt: detail.finishPrompt
                    onFinishAtExpectedEnd: detail.finishAtExpectedEnd()
                    onFinishNow: detail.finishNow()
                }
            }
            Component {
                id: scheduleSection
                ScheduleSection {
                    objectName: "section-schedule"
                    values: detail.scheduleSection
                    table: detail.scheduleTable
                    showsHeader: detail.layout !== "wide"
                    canEditSchedule: SmokeSheetPlaces.has("editSchedule")
                    canCorrectTimes: SmokeSheetPlaces.has("logTimes")
                    onOpenSheet: kind => page.openSheet(kind)
                }
            }
            Component {
                id: aboutSection
                AboutSection {
                    objectName: "section-about"
                    values: detail.about
                    preparingZip: exporter.preparingZip
                    canEditDetails: SmokeSheetPlaces.has("editAbout")
                    onOpenSheet: kind => page.openSheet(kind)
                    onChosen: id => page.choose(id)
                    onRate: rating => detail.setRating(rating)
                }
            }
            Component {
                id: previousSmokes
                Loader {
                    Component.onCompleted: setSource(SmokeSheetPlaces.previousSmokesCard,
                                                     { smokeID: page.smokeID, store: page.store, unit: page.unit, app: page.app })
                    onLoaded: page.followComparisons(item)
                }
            }

            Component {
                id: chartCard
                ChartCard {
                    chart: detail.chart
                    layout: detail.layout
                }
            }
            Component {
                id: devicesSection
                DevicesSection {
                    values: detail.devices
                    twoColumns: detail.layout !== "phone"
                    canAddDevice: SmokeSheetPlaces.has("addDevice")
                    onOpenDevice: deviceID => page.openDevice(deviceID)
                    onAddDevice: page.openSheet("addDevice")
                    onRetry: deviceID => detail.retryDevice(deviceID)
                    onDontUse: deviceID => detail.stopDevice(deviceID)
                }
            }
            Component {
                id: phoneLayout
                ColumnLayout {
                    spacing: 0
                    Loader { Layout.fillWidth: true; sourceComponent: statusHeader }
                    Loader { objectName: "pageStatusFacts"; Layout.fillWidth: true; Layout.topMargin: Theme.spacing.block; sourceComponent: statusFacts }
                    Loader {
                        objectName: "pageDoneFacts"
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spacing.xxlarge
                        visible: (detail.facts.done || []).length > 0
                        active: visible
                        sourceComponent: doneFacts
                    }
                    Loader {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spacing.xxxlarge
                        visible: detail.statusLines.first !== undefined
                        sourceComponent: statusLines
                    }
                    Loader {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spacing.xxxlarge
                        visible: detail.primaryAction.title !== undefined
                        sourceComponent: actionsRow
                    }
                    Loader {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spacing.large
                        visible: detail.finishPrompt.shown === true
                        sourceComponent: finishPrompt
                    }
                    Loader {
                        Layout.fillWidth: true
                        objectName: "pageChart"
                        Layout.topMargin: Theme.spacing.xxxlarge
                        visible: page.chartShown
                        sourceComponent: chartCard
                    }
                    Loader {
                        Layout.fillWidth: true
                        objectName: "pageLastTimeNote"
                        Layout.topMargin: Theme.spacing.large
                        visible: (detail.facts.lastTimeNote || "").length > 0
                        active: visible
                        sourceComponent: lastTimeNote
                    }
                    Loader {
                        Layout.fillWidth: true
                        objectName: "pageDevices"
                        Layout.topMargin: Theme.spacing.section
                        visible: detail.devices.shown === true
                        active: visible
                        sourceComponent: devicesSection
                    }
                    Loader {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spacing.section
                        visible: detail.smoke.hasPhases === true
                        active: visible
                        sourceComponent: scheduleSection
                    }
                    Loader {
                        Layout.fillWidth: true
                        objectName: "pagePreviousSmokes"
                        Layout.topMargin: page.cardShown(item) ? Theme.spacing.section : 0
                        Layout.preferredHeight: page.cardShown(item) ? implicitHeight : 0
                        active: page.showsPreviousSmokes
                        sourceComponent: previousSmokes
                    }
                    Loader { Layout.fillWidth: true; Layout.topMargin: Theme.spacing.section; sourceComponent: timelineSection }
                    Loader { objectName: "pageAbout"; Layout.fillWidth: true; Layout.topMargin: Theme.spacing.section; sourceComponent: aboutSection }
                }
            }
            Component {
                id: columnLayout
                ColumnLayout {
                    spacing: 0
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spacing.xxlarge
                        Loader { Layout.fillWidth: true; Layout.alignment: Qt.AlignTop; sourceComponent: statusHeader }
                        Loader {
                            Layout.alignment: Qt.AlignTop
                            visible: detail.primaryAction.title !== undefined
                            sourceComponent: actionsRow
                        }
                    }
                    Loader { Layout.fillWidth: true; Layout.topMargin: Theme.spacing.xxxlarge; sourceComponent: summaryCard }
                    Loader {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spacing.large
                        visible: detail.statusLines.first !== undefined
                        sourceComponent: statusLines
                    }
                    Loader {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spacing.large
                        visible: detail.finishPrompt.shown === true
                        sourceComponent: finishPrompt
                    }
                    Loader {
                        Layout.fillWidth: true
                        objectName: "pageChart"
                        Layout.topMargin: Theme.spacing.block
                        visible: page.chartShown
                        sourceComponent: chartCard
                    }
                    Loader {
                        Layout.fillWidth: true
                        objectName: "pageLastTimeNote"
                        Layout.topMargin: Theme.spacing.large
                        visible: (detail.facts.lastTimeNote || "").length > 0
                        active: visible
                        sourceComponent: lastTimeNote
                    }
                    Loader {
                        Layout.fillWidth: true
                        objectName: "pageDevices"
                        Layout.topMargin: Theme.spacing.wideSection
                        visible: detail.devices.shown === true
                        active: visible
                        sourceComponent: devicesSection
                    }
                    RowLayout {
                        objectName: "pageLowerRow"
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spacing.wideSection
                        spacing: Theme.spacing.section
                        Loader { Layout.fillWidth: true; Layout.alignment: Qt.AlignTop; sourceComponent: timelineSection }
                        Loader {
                            visible: detail.smoke.hasPhases === true
                            active: visible
                            Layout.alignment: Qt.AlignTop
                            Layout.fillWidth: true
                            Layout.maximumWidth: 340
                            sourceComponent: scheduleSection
                        }
                    }
                    Loader {
                        Layout.fillWidth: true
                        objectName: "pagePreviousSmokes"
                        Layout.topMargin: page.cardShown(item) ? Theme.spacing.wideSection : 0
                        Layout.preferredHeight: page.cardShown(item) ? implicitHeight : 0
                        active: page.showsPreviousSmokes
                        sourceComponent: previousSmokes
                    }
                    Loader { objectName: "pageAbout"; Layout.fillWidth: true; Layout.topMargin: Theme.spacing.wideSection; sourceComponent: aboutSection }
                }
            }
            Component {
                id: wideLayout
                RowLayout {
                    spacing: Theme.spacing.page
                    ColumnLayout {
                        objectName: "mainColumn"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        spacing: 0
                        Loader { Layout.fillWidth: true; sourceComponent: statusHeader }
                        Loader { Layout.fillWidth: true; Layout.topMargin: Theme.spacing.block; sourceComponent: summaryCard }
                        Loader {
                            Layout.fillWidth: true
                            Layout.topMargin: Theme.spacing.large
                            visible: detail.finishPrompt.shown === true
                            sourceComponent: finishPrompt
                        }
                        Loader {
                            Layout.fillWidth: true
                            objectName: "pageChart"
                            Layout.topMargin: Theme.spacing.card
                            visible: page.chartShown
                            sourceComponent: chartCard
                        }
                        Loader {
                            Layout.fillWidth: true
                            objectName: "pageLastTimeNote"
                            Layout.topMargin: Theme.spacing.large
                            visible: (detail.facts.lastTimeNote || "").length > 0
                            active: visible
                            sourceComponent: lastTimeNote
                        }
                        Loader {
                            Layout.fillWidth: true
                            objectName: "pageDevices"
                            Layout.topMargin: Theme.spacing.wideSection
                            visible: detail.devices.shown === true
                            active: visible
                            sourceComponent: devicesSection
                        }
                        Loader {
                            Layout.fillWidth: true
                            objectName: "pagePreviousSmokes"
                            Layout.topMargin: page.cardShown(item) ? Theme.spacing.wideSection : 0
                            Layout.preferredHeight: page.cardShown(item) ? implicitHeight : 0
                            active: page.showsPreviousSmokes
                            sourceComponent: previousSmokes
                        }
                        Loader { objectName: "pageAbout"; Layout.fillWidth: true; Layout.topMargin: Theme.spacing.wideSection; sourceComponent: aboutSection }
                    }
                    ColumnLayout {
                        objectName: "sideColumn"
                        Layout.preferredWidth: 340
                        Layout.minimumWidth: 340
                        Layout.maximumWidth: 340
                        Layout.alignment: Qt.AlignTop
                        spacing: Theme.spacing.xxxlarge
                        NextStepCard {
                            Layout.fillWidth: true
                            step: detail.nextStep
                            action: detail.primaryAction
                            onRun: page.runPrimaryAction()
                            onEarlier: page.openSheet(detail.primaryAction.earlier)
                        }
                        Loader {
                            Layout.fillWidth: true
                            visible: detail.smoke.hasPhases === true
                            active: visible
                            sourceComponent: scheduleSection
                        }
                        Loader { Layout.fillWidth: true; sourceComponent: timelineSection }
                    }
                }
            }
        }
    }

    SmokeSheetHost {
        id: sheetHost
        objectName: "sheetHost"
        app: page.app
        store: page.store
        unit: page.unit
        smokeID: page.smokeID
        sheet: page.sheet
        sheetID: page.sheet ? detail.sheetID(page.sheet) : ""
        onCloseRequested: page.sheet = null
        onCreated: smokeID => { page.sheet = null; page.openSmoke(smokeID) }
        // The serve-time sheet hands its plan over to the new-smoke sheet once it has gone.
        onEditDraft: draft => { page.sheet = null; handOver.draft = draft; handOver.restart() }
    }
    Timer {
        id: handOver
        property var draft: null
        interval: 450
        onTriggered: page.openSheet({ kind: "editCopy", draft: draft })
    }

    Dialog {
        id: deleteConfirmation
        objectName: "deleteConfirmation"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: detail.deleteTitle
        width: Math.min(420, parent ? parent.width - 2 * Theme.spacing.page : 420)
        Label {
            objectName: "deleteMessage"
            width: parent.width
            text: detail.deleteMessage
            wrapMode: Text.Wrap
        }
        footer: RowLayout {
            spacing: Theme.spacing.medium
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "cancelDelete"
                Layout.bottomMargin: Theme.spacing.xxlarge
                text: "Cancel"
                onClicked: deleteConfirmation.close()
            }
            Button {
                objectName: "confirmDelete"
                Layout.rightMargin: Theme.spacing.xxlarge
                Layout.bottomMargin: Theme.spacing.xxlarge
                text: "Delete Smoke"
                enabled: !detail.deleting
                Look.destructive: true
                onClicked: {
                    deleteConfirmation.close();
                    detail.deleteSmoke();
                }
            }
        }
    }
}
