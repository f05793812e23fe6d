import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.LiveDevice
import Cinderly.Fleet

// The smoker's settings opened on the grill-password entry, with "Done" to close; checking and
// saving the password are the settings page's, wherever it shows.
// The page loads at each opening: its component reads this sheet's ids, which this qmllint
// cannot follow into a component.
// qmllint disable unqualified
LiveSheet {
    id: sheet

    property FleetStore store
    property string smokerID

    objectName: "grillPasswordSheet"
    title: "Grill Password"
    confirmTitle: "Done"
    minimumWidth: 460
    minimumHeight: 520
    onConfirmed: sheet.accept()

    contentItem: Loader {
        // Made anew at each opening, so that its fields start empty.
        active: sheet.visible
        sourceComponent: SmokerPasswordPage {
            store: sheet.store
            smokerID: sheet.smokerID
            startsEditingPassword: true
        }
    }
}
