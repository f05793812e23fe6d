import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.Fleet
import Cinderly.SmokeDetail

// Shows the page's one sheet: the view its URL names, made with the sheet's payload as inputs. A
// view that is a dialog of its own opens as it is; any other is the content of a sheet of the
// window. A new sheet with another identity replaces the one shown; one with the same keeps it.
// Closing a sheet clears the page's sheet.
Item {
    id: host

    // The application model, for the sheets that act through it; none in the gallery and tests.
    property var app: null
    property FleetStore store
    property string unit: "F"
    property string smokeID
    // The sheet value, a map with its kind, or null.
    property var sheet: null
    // The sheet's identity (SmokeDetailModel.sheetID).
    property string sheetID
    property string shownID: ""
    property var shown: null

    signal closeRequested()
    signal created(string smokeID)
    signal editDraft(var draft)

    onSheetIDChanged: show()

    function inputs() {
        const values = { store: host.store, unit: host.unit, smokeID: host.smokeID, sourceSmokeID: host.smokeID };
        // A sheet keeps its own default where there is no application model.
        if (host.app)
            values.app = host.app;
        for (const key in host.sheet) {
            if (key !== "kind")
                values[key] = host.sheet[key];
        }
        if (host.sheet.kind === "addPhotos")
            values.opensPhotoChooser = true;
        // The plain note editor takes no preset for the "note" preset.
        if (host.sheet.kind === "addNote" && values.preset === "note")
            values.preset = undefined;
        return values;
    }
    function dismantle() {
        const old = shown;
        shown = null;
        shownID = "";
        frame.content = null;
        if (frame.opened)
            frame.close();
        if (old) {
            if (old.close !== undefined && old.opened)
                old.close();
            old.destroy();
        }
    }
    function show() {
        if (sheetID === shownID)
            return;
        dismantle();
        if (!sheet)
            return;
        const url = SmokeSheetPlaces.url(sheet.kind);
        if (url.toString().length === 0) {
            closeRequested();
            return;
        }
        const component = Qt.createComponent(url);
        if (component.status !== Component.Ready) {
            console.warn("The sheet did not load:", component.errorString());
            closeRequested();
            return;
        }
        const values = inputs();
        const item = component.createObject(host);
        for (const key in values) {
            if (key in item)
                item[key] = values[key];
        }
        if (item.closeRequested !== undefined)
            item.closeRequested.connect(host.closeRequested);
        if (item.created !== undefined)
            item.created.connect(host.created);
        if (item.edit !== undefined)
            item.edit.connect(host.editDraft);
        shown = item;
        shownID = sheetID;
        if (item.open !== undefined && item.opened !== undefined) {
            item.closed.connect(host.closeRequested);
            item.open();
        } else {
            // A dialog takes in as its content only an item without a visual parent; the host
            // stays its owner.
            item.parent = null;
            frame.content = item;
            frame.open();
        }
    }

    // The frame of a sheet view that is not a dialog itself.
    Dialog {
        id: frame

        property Item content: null

        objectName: "smokeSheet"
        parent: Overlay.overlay
        anchors.centerIn: parent
        // A dialog keeps to a message's measure; a sheet that needs more declares its least width
        // (Layout.minimumWidth) and gets it, within the window's margins.
        width: Math.min(parent ? parent.width - leftMargin - rightMargin : implicitWidth,
                        Math.max(implicitWidth, content ? content.Layout.minimumWidth + leftPadding + rightPadding : 0))
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape
        contentItem: frame.content
        onClosed: if (host.shown !== null) host.closeRequested()
    }
}
