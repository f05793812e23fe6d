import QtQuick
import Cinderly
import Cinderly.SmokeEditors

// The add-device sheet of the application. Inputs: `smokeID`. Signals `closeRequested()`.
// The application model's types come from a module qmllint does not read.
// qmllint disable unqualified
AddDeviceForm {
    store: AppModel.store
    onAddSmokerRequested: AppModel.presentedSetup = "addSmoker"
}
