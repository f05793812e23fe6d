import QtQuick
import Cinderly

// Brings the main window forward whenever an add-a-smoker flow is asked for, since only the main
// window presents it. Not for the flow asked for before the window opened; a change from one flow
// to another raises nothing, nor does closing the flow.
QtObject {
    readonly property bool setupRequested: AppModel.presentedSetup !== ""

    onSetupRequestedChanged: {
        if (setupRequested)
            WindowRegistry.open("main")
    }
}
