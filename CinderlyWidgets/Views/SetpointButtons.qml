import QtQuick
import QtQuick.Layouts
import Cinderly.Theme
import Cinderly.Widgets

// The setpoint between a lower and a raise button; each tap asks for one step. While a step is
// on its way the setpoint pulses, or stands dimmed where motion is reduced.
RowLayout {
    id: buttons

    required property SmokerFace face
    property real size: 26
    property bool sending: false

    signal step(int steps)

    spacing: 6

    GlanceRoundButton {
        objectName: "lowerSetpoint"
        symbol: "minus"
        diameter: buttons.size
        Accessible.name: "Lower setpoint"
        onClicked: buttons.step(-1)
    }
    Text {
        id: setpoint

        property real pulse

        objectName: "setpointText"
        text: buttons.face.setpointText
        textFormat: Text.PlainText
        font: Theme.fonts.fixed(buttons.size * 0.52, Font.DemiBold, true)
        color: Glance.ink(Theme.dark)
        opacity: !buttons.sending ? 1 : Theme.reduceMotion ? 0.4 : pulse
        Accessible.role: Accessible.StaticText
        Accessible.name: buttons.face.setpointAccessibleName
        Accessible.description: buttons.sending ? "Sending" : ""

        SequentialAnimation on pulse {
            objectName: "setpointSending"
            running: buttons.sending && !Theme.reduceMotion
            loops: Animation.Infinite
            alwaysRunToEnd: true
            NumberAnimation { from: 1; to: 0.35; duration: 500; easing.type: Easing.InOutQuad }
            NumberAnimation { to: 1; duration: 500; easing.type: Easing.InOutQuad }
        }
    }
    GlanceRoundButton {
        objectName: "raiseSetpoint"
        symbol: "plus"
        diameter: buttons.size
        Accessible.name: "Raise setpoint"
        onClicked: buttons.step(1)
    }
}
