import QtQuick
import QtQuick.Controls
import Cinderly.DesignSystem
import Cinderly.LiveDevice
import Cinderly.Fleet

// The smoker's settings page opened on its grill-password entry, with "Done" to close: checking
// and saving the password, and the sentences that tell how it went, are that page's wherever it
// shows. The page belongs to the settings, which this module cannot import: it is loaded by its
// address.
LiveSheet {
    id: sheet

    // The application model, handed on to the page; none where there is no application.
    property var app: null
    property FleetStore store
    property string unit: "F"
    property string smokerID

    readonly property url pageAddress: "qrc:/qt/qml/Cinderly/Settings/SmokerSettingsView.qml"

    objectName: "grillPasswordSheet"
    // The page's navigation title: the smoker's name, none while it is unavailable.
    title: page.item?.title ?? ""
    confirmTitle: "Done"
    showsCancel: false
    // The settings page's rows hold a field beside its button: they need more room as the text grows.
    minimumWidth: Theme.fonts.scaled(460, TextStyle.Body)
    minimumHeight: Theme.fonts.scaled(520, TextStyle.Body)
    onConfirmed: sheet.accept()
    // Made at the opening, once every input is set: the page copies the smoker's name and opens
    // its password field as it is made.
    onAboutToShow: page.setSource(sheet.pageAddress, { app: sheet.app, store: sheet.store, unit: sheet.unit,
                                                       smokerID: sheet.smokerID, startsEditingPassword: true })

    contentItem: Loader {
        id: page
        objectName: "grillPasswordPage"

        // A removed smoker closes the page, and so the sheet that hosts it.
        Connections {
            target: page.item
            ignoreUnknownSignals: true
            function onCloseRequested() { sheet.reject() }
        }
        Binding {
            target: page.item
            property: "unit"
            value: sheet.unit
            when: page.status === Loader.Ready
        }
    }
}
