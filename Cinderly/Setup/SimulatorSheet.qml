import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Setup

// A simulated smoker's editor as a sheet's content, for the smoke page, the device page and the
// settings: the editor under a bar with its title and Done, which stays usable while a call runs.
FocusScope {
    id: sheet

    property string smokerID

    signal closeRequested()

    objectName: "simulatorSheet"
    implicitWidth: 520
    implicitHeight: 600

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            implicitHeight: Math.max(done.implicitHeight, sheetTitle.implicitHeight) + 2 * Theme.spacing.medium

            StyledText {
                id: sheetTitle
                anchors.centerIn: parent
                text: view.navigationTitle
                textStyle: TextStyle.Headline
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Button {
                id: done
                objectName: "simulatorDone"
                anchors.right: parent.right
                anchors.rightMargin: Theme.spacing.medium
                anchors.verticalCenter: parent.verticalCenter
                highlighted: true
                text: "Done"
                Accessible.name: text
                onClicked: sheet.closeRequested()
            }
        }
        SimulatorView {
            id: view
            Layout.fillWidth: true
            Layout.fillHeight: true
            smokerID: sheet.smokerID
            onCloseRequested: sheet.closeRequested()
        }
    }
}
