import QtQuick
import QtQuick.Controls
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.MainWindow

// The main window's content: the welcome view until someone has signed in on this computer, then
// the workspace (also once the session has expired); the store's toast over it along the bottom,
// the alert it interrupts the user with in a room of its own below the workspace's header (as the
// desktop's banners take theirs, so that it covers no control of any page), and the window's
// sheets, whose dim lies over both: the add-a-smoker flow (the first-run one opens by itself), the
// update check and the notice that the account was deleted.
Item {
    id: root

    // The add-a-smoker flow to show: the one asked for, else the first run's while it is due. Kept
    // up by hand rather than bound: the first-run flow, loaded as this changes, asks for itself.
    property string setupEntry
    function followSetup() {
        setupEntry = AppModel.presentedSetup !== "" ? AppModel.presentedSetup
                     : AppModel.needsFirstRun ? "firstRun" : "";
    }
    Component.onCompleted: followSetup()
    Connections {
        target: AppModel
        function onPresentedSetupChanged() {
            root.followSetup();
        }
        function onFirstRunChanged() {
            root.followSetup();
        }
    }

    objectName: "rootView"
    // Shows the workspace without an account, for the gallery's pictures of what lies over it.
    property bool previewWorkspace: false

    // The window's sheets take turns.
    readonly property SheetQueue sheetQueue: SheetQueue {}

    Loader {
        id: content
        objectName: "rootContent"
        anchors.fill: parent
        sourceComponent: AppModel.showsMain || root.previewWorkspace ? mainView : welcomeView
    }
    Component {
        id: welcomeView
        WelcomeView {}
    }
    Component {
        id: mainView
        MainView {
            // qmllint disable unqualified
            sheets: root.sheetQueue
        }
    }

    // The toast and the alert stay drawn while they leave, so they keep what they said.
    OverlaySlot {
        id: toastSlot
        objectName: "toastSlot"
        value: AppModel.store ? AppModel.store.toast : undefined // qmllint disable type
        fromBottom: true
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        // Above the workspace's section bar when it shows one.
        anchors.bottomMargin: Theme.spacing.page + (content.item && content.item.bottomInset !== undefined ? content.item.bottomInset : 0) // qmllint disable
        width: Math.min(implicitWidth, parent.width - 2 * Theme.spacing.page)

        ToastView {
            objectName: "toast"
            width: parent.width
            text: toastSlot.shown ? toastSlot.shown.text : ""
            symbol: toastSlot.shown ? toastSlot.shown.symbol : ""
            canUndo: toastSlot.shown ? toastSlot.shown.hasUndo : false
            onUndo: AppModel.actions.undoToast()
        }
    }
    // The workspace's place for the banner; the welcome view has none, and no alerts.
    readonly property Item bannerPlace: content.item && content.item.bannerPlace ? content.item.bannerPlace : null // qmllint disable
    // The room the banner takes, growing and shrinking as it comes and goes.
    property real bannerRoom: alertSlot.present ? alertSlot.height + 2 * Theme.spacing.medium : 0
    Behavior on bannerRoom {
        NumberAnimation {
            duration: Theme.reduceMotion ? 0 : 300
            easing.type: Easing.OutCubic
        }
    }
    Binding {
        target: root.bannerPlace ? content.item : null
        property: "bannerHeight"
        value: root.bannerRoom
    }

    OverlaySlot {
        id: alertSlot
        objectName: "alertSlot"
        parent: root.bannerPlace ? root.bannerPlace : root
        value: AppModel.store ? AppModel.store.presentedAlert : undefined // qmllint disable type
        fromBottom: false
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: Theme.spacing.medium
        width: Math.min(MainWindowMetrics.bannerMaxWidth, parent.width - 2 * Theme.spacing.xxlarge)

        InAppAlertBanner {
            width: parent.width
            alert: alertSlot.shown
            onClose: if (AppModel.store) AppModel.store.clearPresentedAlert() // qmllint disable type
        }
    }

    RoutedSheet {
        id: setupSheet
        queue: root.sheetQueue
        name: "setupSheet"
        wanted: root.setupEntry !== ""
        width: Math.min(parent.width, Math.max(implicitWidth, MainWindowMetrics.setupSheetWidth))
        height: Math.min(parent.height, Math.max(implicitHeight, MainWindowMetrics.setupSheetHeight))
        // Closed from the flow in any way: nothing opens by itself again.
        onDismissed: {
            AppModel.presentedSetup = "";
            AppModel.settings.hasCompletedSetup = true;
        }

        // The flow shown; a closing sheet keeps its content, and another flow starts afresh.
        property string shownEntry
        function followEntry() {
            if (root.setupEntry !== "")
                shownEntry = root.setupEntry;
        }
        Component.onCompleted: followEntry()

        contentItem: ViewSlot {
            id: setupFlow
            view: ViewPlaces.setupFlow
            inputs: ({ entry: setupSheet.shownEntry })
            reloadKey: setupSheet.shownEntry
        }
        Connections {
            target: root
            function onSetupEntryChanged() {
                setupSheet.followEntry();
            }
        }
        Connections {
            target: setupFlow.item
            ignoreUnknownSignals: true
            function onCloseRequested() {
                setupSheet.close();
            }
        }
    }

    AppUpdateSheet {
        queue: root.sheetQueue
    }

    RoutedSheet {
        id: deletedNotice
        queue: root.sheetQueue
        name: "accountDeletedNotice"
        title: "Your Cinderly account was deleted."
        wanted: AppModel.accountDeletedNotice
        onDismissed: {
            if (AppModel.accountDeletedNotice)
                AppModel.accountDeletedNotice = false;
        }
        footer: DialogButtonBox {
            Button {
                objectName: "accountDeletedOK"
                text: "OK"
                DialogButtonBox.buttonRole: Dialog.RejectRole
            }
        }
    }
}
