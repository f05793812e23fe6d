import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Setup

// The three ways to add a smoker; each opens its own screen.
EmberPage {
    id: page

    property SetupFlowModel flow
    readonly property string navigationTitle: ""

    objectName: "addSmokerStep"
    art: "IllustrationSetup"
    symbol: "flame"
    title: flow ? flow.addSmokerTitle : "Add your first smoker"
    message: "Link your Pit Boss account to find your grills. It takes about a minute."

    ColumnLayout {
        width: parent.width
        spacing: 12

        Button {
            objectName: "addLink"
            Layout.fillWidth: true
            Look.variant: Look.EmberPrimary
            Look.minimumHeight: Theme.controlHeight.medium
            icon.name: "link"
            text: "Link Pit Boss Account"
            Accessible.name: text
            onClicked: page.flow.push("link")
        }
        Button {
            objectName: "addNearby"
            Layout.fillWidth: true
            Look.variant: Look.EmberFill
            Look.minimumHeight: Theme.controlHeight.small
            icon.name: "sensor.tag.radiowaves.forward"
            text: "Find a Grill Nearby"
            Accessible.name: text
            onClicked: page.flow.push("nearby")
        }
        Button {
            objectName: "addSimulator"
            Layout.fillWidth: true
            Look.variant: Look.EmberFill
            Look.minimumHeight: Theme.controlHeight.small
            icon.name: "waveform.path"
            text: "Add Simulated Smoker"
            Accessible.name: text
            onClicked: page.flow.push("simulator")
        }
        StyledText {
            Layout.fillWidth: true
            Layout.topMargin: 6
            text: "No Pit Boss account? Find a Grill Nearby uses Bluetooth with the grill on and close by."
            textStyle: TextStyle.Caption2
            color: Theme.palette.inkSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
