import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.MainWindow
import Cinderly.MainWindow.Gallery

// The update check in each state it stands in: checking, up to date, nothing released, failed, and
// a newer version with a download, with a store page and without a link; then the sheet as the
// main window opens it, before any check.
ColumnLayout {
    id: gallery

    spacing: Theme.spacing.xlarge

    MainWindowGalleryFixture { id: fixture }
    SheetQueue { id: sheets }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Update check" }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spacing.xxlarge

        Repeater {
            model: fixture.updateStates
            delegate: EmberCard {
                id: card
                required property AppUpdates modelData
                width: 440
                AppUpdateView {
                    model: card.modelData
                }
            }
        }
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Update sheet" }
    Item {
        id: sheetPlace
        Layout.preferredWidth: Math.max(sheet.width, 440)
        Layout.preferredHeight: sheet.height

        AppUpdateSheet {
            id: sheet
            parent: sheetPlace
            queue: sheets
            wanted: true
            modal: false
            dim: false
            closePolicy: Popup.NoAutoClose
        }
    }
}
