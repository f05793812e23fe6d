import QtQuick
import Cinderly
import Cinderly.SmokeDetail

// The page of one smoke in a window of the application, in the main window's stack or as the
// smoke window's content: the page over the application's store and unit, whose sheets the menu
// commands reach through the window's smoke focus. A window with a back bar of its own (the main
// window's) gives the place for the page's toolbar and goes back through the page's pushed pages
// first.
//
//     SmokeDetailView { smokeID: ...; toolbarPlace: backBarsTrailingEnd }
Item {
    id: view

    property string smokeID
    // The trailing end of the host's back bar; none: the page shows a bar of its own.
    property Item toolbarPlace: null
    readonly property bool canGoBack: page.canGoBack
    readonly property string backTitle: page.backTitle
    // The side margins of the page's content, which the host's bar shares.
    readonly property real barInset: page.barInset

    // Closes the view where it is shown: the main window goes back, a smoke window closes.
    signal dismissRequested()

    objectName: "smokeDetailView"
    implicitWidth: page.implicitWidth
    implicitHeight: page.implicitHeight

    function openSheet(sheet) {
        return page.openSheet(sheet);
    }
    function goBack() {
        page.goBack();
    }
    function titleOf(smoke: var): string {
        return smoke.title ?? "";
    }
    // An engine without the program's registry (the gallery's) reads an empty object.
    function hasRegistry(): bool {
        return WindowRegistry !== null && typeof WindowRegistry.publishSmokeFocus === "function";
    }
    function publishFocus() {
        if (!hasRegistry())
            return;
        if (view.Window.window && page.found)
            WindowRegistry.publishSmokeFocus(view.Window.window, view.smokeID, view);
        else if (view.Window.window)
            WindowRegistry.withdrawSmokeFocus(view.Window.window);
    }

    SmokeDetailPage {
        id: page
        anchors.fill: parent
        store: AppModel.store
        unit: AppModel.settings.unit
        app: AppModel
        smokeID: view.smokeID
        toolbarPlace: view.toolbarPlace
        onDismissRequested: {
            view.dismissRequested();
            if (AppModel.selectedSmokeID === view.smokeID)
                AppModel.selectedSmokeID = "";
            else if (view.Window.window && view.Window.window.objectName === "smoke")
                view.Window.window.close();
        }
        onFoundChanged: view.publishFocus()
    }
    // In a window of its own, the smoke's title is the window's; without the smoke the window
    // keeps the title it was given.
    Binding {
        target: view.Window.window
        property: "title"
        value: view.titleOf(page.model.smoke)
        when: page.found && view.Window.window !== null && view.Window.window.objectName === "smoke"
        restoreMode: Binding.RestoreBindingOrValue
    }
    Window.onWindowChanged: publishFocus()
    onVisibleChanged: if (visible) publishFocus()
    Component.onCompleted: publishFocus()
    Component.onDestruction: if (hasRegistry() && view.Window.window) WindowRegistry.withdrawSmokeFocus(view.Window.window)
}
