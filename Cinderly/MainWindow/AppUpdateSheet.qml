import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.MainWindow

// The update check as a sheet: the running version and the check. Closing it leaves a check that
// runs to its end.
RoutedSheet {
    id: sheet

    name: "updateSheet"
    title: "Cinderly Updates"
    wanted: AppModel.updates.showsSheet
    width: Math.min(parent ? parent.width : implicitWidth, Math.max(implicitWidth, MainWindowMetrics.updateSheetWidth))
    height: Math.max(implicitHeight, MainWindowMetrics.updateSheetHeight)

    onDismissed: {
        if (AppModel.updates.showsSheet)
            AppModel.updates.showsSheet = false;
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacing.large

        AppUpdateText {
            id: version
        }
        StyledText {
            objectName: "versionText"
            Layout.fillWidth: true
            text: version.versionText
            textStyle: TextStyle.Subheadline
            color: Theme.palette.inkSecondary
            wrapMode: Text.Wrap
        }
        AppUpdateView {
            Layout.fillWidth: true
            model: AppModel.updates
        }
        Item {
            Layout.fillHeight: true
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "closeUpdates"
            text: "Close"
            DialogButtonBox.buttonRole: Dialog.RejectRole
        }
    }
}
