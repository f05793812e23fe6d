import QtQuick
import Cinderly
import Cinderly.SmokeEditors

// The started-earlier sheet of the application. Inputs: `smokeID`, `phaseID`. Signals
// `closeRequested()`.
// The application model's types come from a module qmllint does not read.
// qmllint disable unqualified
StartedEarlierForm {
    store: AppModel.store
}
