import QtQuick
import QtQuick.Controls
import Cinderly
import Cinderly.Scenes

// The menus of the main and smoke windows. The "Smoke" menu and the export act on the smoke whose
// page the window in front shows; without one they are disabled. Quit ends the application, tray
// icon or not.
MenuBar {
    id: bar

    MenuCommands {
        id: commands
        app: AppModel
        windows: WindowRegistry
    }

    Menu {
        objectName: "fileMenu"
        title: "&File"

        Action {
            objectName: "newSmoke"
            text: "New Smoke…"
            shortcut: commands.shortcut("newSmoke")
            onTriggered: commands.newSmoke()
        }
        Action {
            objectName: "addSmoker"
            text: "Add Smoker…"
            shortcut: commands.shortcut("addSmoker")
            onTriggered: commands.addSmoker()
        }
        Action {
            objectName: "exportSmoke"
            text: "Export Smoke…"
            shortcut: commands.shortcut("exportSmoke")
            enabled: commands.hasTarget
            onTriggered: commands.exportSmoke()
        }
        MenuSeparator {}
        Action {
            objectName: "quit"
            text: "Quit"
            shortcut: commands.shortcut("quit")
            onTriggered: Qt.quit()
        }
    }

    Menu {
        objectName: "smokeMenu"
        title: "&Smoke"

        Action {
            objectName: "nextStep"
            text: commands.nextStepTitle
            shortcut: commands.shortcut("nextStep")
            enabled: commands.nextStepEnabled
            onTriggered: commands.nextStep()
        }
        Action {
            objectName: "finishSmoke"
            text: "Finish Smoke"
            enabled: commands.finishEnabled
            onTriggered: commands.finishSmoke()
        }
        MenuSeparator {}
        Action {
            objectName: "addNote"
            text: "Add Note…"
            shortcut: commands.shortcut("addNote")
            enabled: commands.hasTarget
            onTriggered: commands.openSheet("addNote")
        }
        Action {
            objectName: "addPhotos"
            text: "Add Photos…"
            shortcut: commands.shortcut("addPhotos")
            enabled: commands.hasTarget
            onTriggered: commands.openSheet("addPhotos")
        }
        Menu {
            objectName: "quickNoteMenu"
            title: "Quick Note"
            enabled: commands.hasTarget

            Action {
                text: "On the smoker"
                shortcut: commands.shortcut("quickNote1")
                enabled: commands.hasTarget
                onTriggered: commands.quickNote("on-smoker")
            }
            Action {
                text: "Spritzed"
                shortcut: commands.shortcut("quickNote2")
                enabled: commands.hasTarget
                onTriggered: commands.quickNote("spritzed")
            }
            Action {
                text: "Wrapped"
                shortcut: commands.shortcut("quickNote3")
                enabled: commands.hasTarget
                onTriggered: commands.quickNote("wrapped")
            }
            Action {
                text: "Pulled"
                shortcut: commands.shortcut("quickNote4")
                enabled: commands.hasTarget
                onTriggered: commands.quickNote("pulled")
            }
        }
        Action {
            objectName: "editSchedule"
            text: "Edit Schedule…"
            shortcut: commands.shortcut("editSchedule")
            enabled: commands.hasTarget
            onTriggered: commands.openSheet("editSchedule")
        }
        Action {
            objectName: "smokeThisAgain"
            text: "Smoke This Again…"
            shortcut: commands.shortcut("smokeThisAgain")
            enabled: commands.hasTarget
            onTriggered: commands.openSheet("smokeThisAgain")
        }
        MenuSeparator {}
        Action {
            objectName: "raiseSetpoint"
            text: commands.raiseTitle
            shortcut: commands.shortcut("raiseSetpoint")
            enabled: commands.setpointEnabled
            onTriggered: commands.stepSetpoint(1)
        }
        Action {
            objectName: "lowerSetpoint"
            text: commands.lowerTitle
            shortcut: commands.shortcut("lowerSetpoint")
            enabled: commands.setpointEnabled
            onTriggered: commands.stepSetpoint(-1)
        }
    }

    Menu {
        objectName: "windowMenu"
        title: "&Window"

        Action {
            objectName: "showMainWindow"
            text: "Cinderly"
            shortcut: commands.shortcut("showMainWindow")
            onTriggered: commands.showMainWindow()
        }
    }

    Menu {
        objectName: "helpMenu"
        title: "&Help"

        Action {
            objectName: "support"
            text: "Cinderly Support"
            onTriggered: commands.openSupport()
        }
        Action {
            objectName: "checkForUpdates"
            text: "Check for Updates…"
            onTriggered: commands.checkForUpdates()
        }
        MenuSeparator {}
        Action {
            objectName: "about"
            text: "About Cinderly"
            onTriggered: commands.showAbout()
        }
    }
}
