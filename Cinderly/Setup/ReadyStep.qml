import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Setup

// The run's end: the new smoker is ready; start a smoke with it now, or finish.
EmberPage {
    id: page

    property SetupFlowModel flow
    readonly property string navigationTitle: ""

    objectName: "readyStep"
    symbol: "flame"
    title: flow ? flow.readyTitle : ""
    message: "A smoke records its temperatures when it starts. Plan one ahead, or start one now."

    ColumnLayout {
        width: parent.width
        spacing: 10

        Button {
            objectName: "startSmoke"
            Layout.fillWidth: true
            Look.variant: Look.EmberPrimary
            Look.minimumHeight: Theme.controlHeight.medium
            text: page.flow ? page.flow.readyStartTitle : ""
            Accessible.name: text
            onClicked: page.flow.finish(true)
        }
        Button {
            objectName: "readyDone"
            Layout.fillWidth: true
            Look.variant: Look.EmberFill
            Look.minimumHeight: Theme.controlHeight.small
            text: "Done"
            Accessible.name: text
            onClicked: page.flow.finish(false)
        }
    }
}
