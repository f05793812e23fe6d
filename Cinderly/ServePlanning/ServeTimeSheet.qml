import QtQuick
import Cinderly
import Cinderly.ServePlanning

// The serve-time sheet of the application over the application model's store. Inputs:
// `sourceSmokeID`. Signals `created(smokeID)`, `edit(draft)` and `closeRequested()`.
// The application model's types come from a module qmllint does not read.
// qmllint disable unqualified
ServeTimeForm {
    objectName: "serveTimeSheet"
    store: AppModel.store
}
