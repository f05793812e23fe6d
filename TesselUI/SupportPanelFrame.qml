import QtQuick
import QtQuick.Layouts

// A panel of a support view: its items in a column, in the host's panel look when the support
// style it is given has one, else padded on a faint rounded background across the full width.
Item {
    id: frame

    property var supportStyle: null
    property alias spacing: column.spacing
    default property alias content: column.data
    property Item styledPanel: null
    readonly property real padding: 12

    implicitWidth: column.implicitWidth + 2 * padding
    implicitHeight: styledPanel ? styledPanel.implicitHeight : column.implicitHeight + 2 * padding
    Layout.fillWidth: true

    function applyStyle() {
        if (!frame.supportStyle || !frame.supportStyle.panel)
            return;
        // The host's panel takes the column as its one content item.
        const panel = frame.supportStyle.panel.createObject(frame, { width: Qt.binding(() => frame.width) });
        panel.content = column;
        // Placed in the panel's padding, across the width it leaves.
        column.parent = panel;
        column.x = Qt.binding(() => panel.leftPadding);
        column.y = Qt.binding(() => panel.topPadding);
        column.width = Qt.binding(() => panel.availableWidth);
        frame.styledPanel = panel;
    }

    Component.onCompleted: applyStyle()

    Rectangle {
        anchors.fill: parent
        visible: !frame.styledPanel
        radius: 12
        // A faint tint of the text colour reads as a panel on light and dark windows alike.
        color: frame.palette.text
        opacity: 0.06
    }
    ColumnLayout {
        id: column

        x: frame.padding
        y: frame.padding
        width: frame.width - 2 * frame.padding
        spacing: 8
    }
}
