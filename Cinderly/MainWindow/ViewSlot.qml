import QtQuick

// A place where the main window shows a view that another part of the application builds, loaded
// by its URL with the inputs the view declares. Inputs that change later are handed on; a view
// that does not declare one ignores it.
Loader {
    id: slot

    property url view
    property var inputs: ({})
    // A change loads the view afresh.
    property var reloadKey
    property bool ready: false

    function load() {
        setSource(view, inputs);
    }
    function handOn() {
        if (!item)
            return;
        for (const key in inputs) {
            if (key in item && item[key] !== inputs[key])
                item[key] = inputs[key];
        }
    }

    // Loaded once the inputs that come with the new view have settled too.
    onViewChanged: if (ready) later.restart()
    onReloadKeyChanged: if (ready) later.restart()
    onInputsChanged: handOn()
    Timer {
        id: later
        interval: 0
        onTriggered: slot.load()
    }
    Component.onCompleted: {
        ready = true;
        load();
    }
}
