import QtQuick

// The Repeater for delegates that a Qt Quick layout places. When delegates go, Qt 6.4's layouts
// keep them in their sizing until they are polished again, and a layout around them that
// rearranges first reads the freed delegates: the layout is polished as soon as they change.
Repeater {
    property bool complete: false

    function relayout() {
        if (complete && parent)
            parent.ensurePolished();
    }

    onModelChanged: relayout()
    onCountChanged: relayout()
    Component.onCompleted: complete = true
}
