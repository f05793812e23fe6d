pragma Singleton
import QtQuick

// The views of other parts of the application that the main window shows, by URL, each with the
// inputs it takes, so that this module imports none of them (their modules are linked into the
// program).
QtObject {
    // The library of smokes. Inputs: `searching` (the search section is selected); it reads the
    // section from AppModel.selectedTab and lays itself out to its width.
    readonly property url smokeLibraryView: "qrc:/qt/qml/Cinderly/Library/SmokeLibraryView.qml"
    // The settings section; it follows AppModel.showsDevices.
    readonly property url settingsView: "qrc:/qt/qml/Cinderly/Settings/SettingsView.qml"
    // The page of one smoke, pushed over the section. Inputs: `smokeID`.
    readonly property url smokeDetailView: "qrc:/qt/qml/Cinderly/SmokeDetail/SmokeDetailView.qml"
    // The new-smoke sheet's content. Signals `created(string smokeID)` when it made a smoke and
    // `closeRequested()` when the user leaves it.
    readonly property url newSmokeSheet: "qrc:/qt/qml/Cinderly/SmokeEditors/NewSmokeSheet.qml"
    // The add-a-smoker flow's content. Inputs: `entry` (the AppModel.presentedSetup identity it
    // starts at). Signals `closeRequested()` when it ends.
    readonly property url setupFlow: "qrc:/qt/qml/Cinderly/Setup/SetupFlow.qml"
    // The card of one smoke. Inputs: `smoke` (a smoke value), `featured`. Signals `open()` when
    // clicked.
    readonly property url smokeCard: "qrc:/qt/qml/Cinderly/Library/SmokeCard.qml"
    // The notices over the smoke screens (offline, notes waiting, new grills...).
    readonly property url smokesBanners: "qrc:/qt/qml/Cinderly/Library/SmokesBanners.qml"
    // The support conversations of the support window; it reads AppModel.madeSupport.
    readonly property url supportView: Qt.resolvedUrl("SupportViewHost.qml")
}
