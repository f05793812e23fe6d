import QtQuick
import Cinderly
import Cinderly.SmokeEditors

// The new-smoke sheet of the application: the form over the application model's store, starting
// on the smoker the application chose for the next smoke, if any.
// The application model's types come from a module qmllint does not read.
// qmllint disable unqualified
NewSmokeForm {
    id: sheet

    objectName: "newSmokeContent"
    store: AppModel.store
    celsius: AppModel.settings.unit === "C"
    preselectedSmokerID: AppModel.newSmokeSmokerID
    onPreselectionUsed: AppModel.newSmokeSmokerID = ""
    onAddSmokerRequested: AppModel.presentedSetup = "addSmoker"
}
