import QtQuick
import Cinderly
import Cinderly.SmokeEditors

// The edit-schedule sheet of the application. Inputs: `smokeID`. Signals `closeRequested()`.
// The application model's types come from a module qmllint does not read.
// qmllint disable unqualified
EditScheduleForm {
    store: AppModel.store
}
