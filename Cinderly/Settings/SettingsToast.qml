import QtQuick
import Cinderly.DesignSystem
import Cinderly.Fleet

// The store's current message, shown where the window has no toast of its own.
ToastView {
    property FleetStore store
    property FleetActions actions
    readonly property var toast: store ? store.toast : undefined // qmllint disable type

    objectName: "settingsToast"
    visible: toast !== undefined && toast !== null
    text: visible ? toast.text : ""
    symbol: visible ? toast.symbol : ""
    canUndo: visible ? toast.hasUndo : false
    onUndo: if (actions) actions.undoToast()
}
