import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Setup

// Offers alerts; whatever the desktop answers, the flow goes on.
EmberPage {
    id: page

    property SetupFlowModel flow
    readonly property string navigationTitle: ""

    objectName: "alertsStep"
    symbol: "bell.badge"
    title: "Turn on alerts"
    message: "Get alerts when a probe reaches its target or the grill needs you."

    ColumnLayout {
        width: parent.width
        spacing: 10

        Button {
            objectName: "turnOnAlerts"
            Layout.fillWidth: true
            Look.variant: Look.EmberPrimary
            Look.minimumHeight: Theme.controlHeight.medium
            enabled: !page.flow.askingForAlerts
            text: "Turn On Alerts"
            Accessible.name: text
            onClicked: page.flow.turnOnAlerts()
        }
        Button {
            objectName: "notNow"
            Layout.fillWidth: true
            Look.variant: Look.EmberFill
            Look.minimumHeight: Theme.controlHeight.small
            text: "Not Now"
            Accessible.name: text
            onClicked: page.flow.alertsDone()
        }
    }
}
