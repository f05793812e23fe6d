import QtQuick
import QtQuick.Controls

// A support sheet: a modal popup over its window at least minWidth by minHeight (idealWidth when the
// window has room), with the sheet layout inside, in the host's sheet look when its support style
// has one. Escape and clicks outside close it only while mayDismiss holds.
Dialog {
    id: sheet

    property var supportStyle: null
    property real minWidth: 500
    property real idealWidth: 580
    property real minHeight: 560
    property bool mayDismiss: true
    property alias sheetTitle: layout.title
    default property alias content: layout.content
    property alias actions: layout.actions
    property Item styledSheet: null

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    // The sheet draws its own margins.
    padding: 0
    leftPadding: 0
    rightPadding: 0
    topPadding: 0
    bottomPadding: 0
    // As tall as its content, or as the host's sheet around it when it has one.
    implicitHeight: styledSheet ? styledSheet.implicitHeight : layout.implicitHeight
    width: Math.max(minWidth, Math.min(idealWidth, parent ? parent.width - 24 : idealWidth))
    height: Math.max(minHeight, Math.min(implicitHeight, parent ? parent.height - 24 : minHeight))
    closePolicy: mayDismiss ? (Popup.CloseOnEscape | Popup.CloseOnPressOutside) : Popup.NoAutoClose

    function applyStyle() {
        if (!sheet.supportStyle || !sheet.supportStyle.sheet)
            return;
        sheet.styledSheet = sheet.supportStyle.sheet.createObject(frame, {
            width: Qt.binding(() => frame.width),
            height: Qt.binding(() => frame.height)
        });
        // The host's sheet takes it as its one content item, placed in its padding.
        const styled = sheet.styledSheet;
        styled.content = layout;
        layout.parent = styled;
        layout.x = Qt.binding(() => styled.leftPadding);
        layout.y = Qt.binding(() => styled.topPadding);
        layout.width = Qt.binding(() => styled.availableWidth);
        layout.height = Qt.binding(() => styled.availableHeight);
    }

    Component.onCompleted: applyStyle()

    contentItem: Item {
        id: frame

        SupportSheetLayout {
            id: layout

            width: frame.width
            height: frame.height
        }
    }
}
