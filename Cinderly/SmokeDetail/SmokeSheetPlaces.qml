pragma Singleton
import QtQuick

// Where the sheets of the smoke page come from, by URL: each is built by another part of the
// application, with its inputs as properties (`smokeID`, `smokerID`, `cookID`, `phaseID`, `noteID`,
// `photoID`, `preset`, `opensPhotoChooser`, `draft`, `store`, `unit`) and the signals
// `closeRequested()` and, where it makes a smoke, `created(string smokeID)` (the serve-time sheet,
// whose smoke is its `sourceSmokeID`, also `edit(var draft)`). An empty URL leaves that sheet's ways in out of the page's menus. Each
// part fills its own entry when its view lands.
QtObject {
    // The device sheets: dialogs of their own.
    readonly property url setpointSheet: "qrc:/qt/qml/Cinderly/LiveDevice/SetpointSheet.qml"
    readonly property url probeTargetSheet: "qrc:/qt/qml/Cinderly/LiveDevice/ProbeTargetSheet.qml"
    readonly property url autoStopSheet: "qrc:/qt/qml/Cinderly/LiveDevice/AutoStopSheet.qml"
    readonly property url grillPasswordSheet: "qrc:/qt/qml/Cinderly/LiveDevice/GrillPasswordSheet.qml"

    // Notes and photos.
    readonly property url noteSheet: "qrc:/qt/qml/Cinderly/Notes/NoteSheet.qml"
    readonly property url noteDetailSheet: "qrc:/qt/qml/Cinderly/Notes/NoteDetailSheet.qml"
    // The editors.
    readonly property url newSmokeSheet: "qrc:/qt/qml/Cinderly/SmokeEditors/NewSmokeSheet.qml"
    readonly property url startedEarlierSheet: "qrc:/qt/qml/Cinderly/SmokeEditors/StartedEarlierSheet.qml"
    readonly property url editScheduleSheet: "qrc:/qt/qml/Cinderly/SmokeEditors/EditScheduleSheet.qml"
    readonly property url editSmokeSheet: "qrc:/qt/qml/Cinderly/SmokeEditors/EditSmokeSheet.qml"
    readonly property url logPastTimesSheet: "qrc:/qt/qml/Cinderly/SmokeEditors/LogPastTimesSheet.qml"
    readonly property url addDeviceSheet: "qrc:/qt/qml/Cinderly/SmokeEditors/AddDeviceSheet.qml"
    readonly property url serveTimeSheet: "qrc:/qt/qml/Cinderly/ServePlanning/ServeTimeSheet.qml"
    // The simulated smoker's controls.
    readonly property url simulatorSheet: "qrc:/qt/qml/Cinderly/Setup/SimulatorSheet.qml"

    // Not a sheet: the card of earlier smokes of the same food. Input: `smokeID`; signal
    // `compareRequested(var cookIDs)`. Empty: the page leaves the card out.
    readonly property url previousSmokesCard: "qrc:/qt/qml/Cinderly/Library/PreviousSmokesCard.qml"
    // The comparison of the cooks the card hands over. Input: `cookIDs`; signal `closeRequested()`.
    readonly property url compareView: "qrc:/qt/qml/Cinderly/Library/CompareView.qml"

    // The URL of a sheet kind of the page (see SmokeSheet.h).
    function url(kind) {
        switch (kind) {
        case "addNote":
        case "addPhotos": return noteSheet;
        case "note": return noteDetailSheet;
        case "startedEarlier": return startedEarlierSheet;
        case "setpoint": return setpointSheet;
        case "target": return probeTargetSheet;
        case "autoStop": return autoStopSheet;
        case "editCopy": return newSmokeSheet;
        case "grillPassword": return grillPasswordSheet;
        case "simulator": return simulatorSheet;
        case "editSchedule": return editScheduleSheet;
        case "smokeThisAgain": return serveTimeSheet;
        case "editAbout": return editSmokeSheet;
        case "logTimes": return logPastTimesSheet;
        case "addDevice": return addDeviceSheet;
        case "previousSmokesCard": return previousSmokesCard;
        case "compare": return compareView;
        }
        return "";
    }
    function has(kind) {
        return url(kind).toString().length > 0;
    }
}
