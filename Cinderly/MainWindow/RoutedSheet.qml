import QtQuick
import QtQuick.Controls
import Cinderly.MainWindow

// A sheet of the window, modal to it, shown while the model wants it and no other sheet of the
// window shows. Closing it from the sheet (Escape, its buttons) says `dismissed`, which the owner
// answers by writing the model; the model letting go of it closes it without that.
Dialog {
    id: sheet

    required property SheetQueue queue
    required property string name
    property bool wanted: false

    readonly property bool shown: queue.current === name
    property bool closingByRoute: false

    signal dismissed()

    objectName: name
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape

    function routeClose() {
        closingByRoute = true;
        close();
        closingByRoute = false;
    }

    // The queue may go first when the window's content is torn down.
    onWantedChanged: if (queue) queue.want(name, wanted)
    onShownChanged: shown ? open() : routeClose()
    onAboutToHide: if (!closingByRoute) dismissed()
    Component.onCompleted: {
        queue.want(name, wanted);
        if (shown)
            open();
    }
    Component.onDestruction: if (queue) queue.want(name, false)
}
