import QtQuick
import Cinderly
import Cinderly.SmokeEditors

// The edit-details sheet of the application. Inputs: `smokeID`. Signals `closeRequested()`.
// The application model's types come from a module qmllint does not read.
// qmllint disable unqualified
EditSmokeForm {
    store: AppModel.store
    celsius: AppModel.settings.unit === "C"
}
