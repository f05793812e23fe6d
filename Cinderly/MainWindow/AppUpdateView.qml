import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.MainWindow

// The update check's face: the check button and the outcome of the last check, with a link to the
// page a newer release comes from. It downloads nothing itself.
ColumnLayout {
    id: view

    required property AppUpdates model

    objectName: "appUpdateView"
    spacing: Theme.spacing.large

    AppUpdateText {
        id: lines
        model: view.model
    }

    Button {
        id: checkButton
        objectName: "checkForUpdates"
        readonly property real indicatorSize: Theme.fonts.text(TextStyle.Subheadline).pixelSize
        enabled: !lines.checking
        text: lines.buttonTitle
        icon.name: "arrow.triangle.2.circlepath"
        // Room for the progress indicator before the label while a check runs.
        leftPadding: Theme.spacing.xxlarge + (lines.checking ? indicatorSize + Theme.spacing.medium : 0)
        onClicked: view.model.requestCheck()

        BusyIndicator {
            objectName: "checkingIndicator"
            visible: lines.checking
            running: visible
            x: Theme.spacing.xxlarge
            anchors.verticalCenter: parent.verticalCenter
            width: checkButton.indicatorSize
            height: checkButton.indicatorSize
        }
    }
    StyledText {
        objectName: "availableTitle"
        Layout.fillWidth: true
        visible: text.length > 0
        text: lines.availableTitle
        textStyle: TextStyle.Subheadline
        weight: Font.DemiBold
        wrapMode: Text.Wrap
    }
    StyledText {
        objectName: "updateMessage"
        Layout.fillWidth: true
        visible: text.length > 0
        text: lines.message
        textStyle: TextStyle.Subheadline
        color: Theme.palette.inkSecondary
        wrapMode: Text.Wrap
    }
    Button {
        objectName: "updateLink"
        visible: lines.linkTitle.length > 0
        highlighted: true
        text: lines.linkTitle
        onClicked: view.model.openDestination()
    }
    StyledText {
        objectName: "updateNote"
        Layout.fillWidth: true
        visible: text.length > 0
        text: lines.note
        textStyle: TextStyle.Subheadline
        color: Theme.palette.inkSecondary
        wrapMode: Text.Wrap
    }
}
