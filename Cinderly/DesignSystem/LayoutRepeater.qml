import QtQuick
import QtQuick.Layouts

// The Repeater for delegates that a Qt Quick layout places. When delegates go, Qt 6.4's layouts
// keep them in their sizing until they are polished again, and a layout around them that
// rearranges first reads the freed delegates (also through an item between them): a layout with
// another around it is polished as soon as they change. One with none around it is left to the
// window's polish: polished here, it would spend one of the two passes Qt grants a layout to settle
// in (a text that wraps at its new width takes the second), and the frame's own would be a loop.
Repeater {
    property bool complete: false

    function relayout() {
        if (!complete || !parent)
            return;
        for (let around = parent.parent; around; around = around.parent) {
            if (around instanceof RowLayout || around instanceof ColumnLayout || around instanceof GridLayout
                    || around instanceof StackLayout) {
                parent.ensurePolished();
                return;
            }
        }
    }

    onModelChanged: relayout()
    onCountChanged: relayout()
    Component.onCompleted: complete = true
}
