import QtQuick
import Cinderly
import Cinderly.SmokeEditors

// The correct-times sheet of the application. Inputs: `smokeID`. Signals `closeRequested()`.
// The application model's types come from a module qmllint does not read.
// qmllint disable unqualified
LogPastTimesForm {
    store: AppModel.store
}
