import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.LiveDevice
import Cinderly.Fleet

// The smoker's settings opened on the grill-password entry, with "Done" to close; checking and
// saving the password are the settings page's, wherever it shows.
LiveSheet {
    id: sheet

    property FleetStore store
    property string smokerID

    objectName: "grillPasswordSheet"
    title: "Grill Password"
    confirmTitle: "Done"
    showsCancel: false
    minimumWidth: 460
    minimumHeight: 520
    onConfirmed: sheet.accept()

    // The page loads the sheet at each opening, so that the fields start empty.
    contentItem: SmokerPasswordPage {
        store: sheet.store
        smokerID: sheet.smokerID
        startsEditingPassword: true
    }
}
