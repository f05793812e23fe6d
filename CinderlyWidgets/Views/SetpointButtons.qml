import QtQuick
import QtQuick.Layouts
import Cinderly.Theme
import Cinderly.Widgets

// The setpoint between a lower and a raise button; each tap asks for one step.
RowLayout {
    id: buttons

    required property SmokerFace face
    property real size: 26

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
        objectName: "setpointText"
        text: buttons.face.setpointText
        textFormat: Text.PlainText
        font: Theme.fonts.fixed(buttons.size * 0.52, Font.DemiBold, true)
        color: Glance.ink(Theme.dark)
        Accessible.role: Accessible.StaticText
        Accessible.name: buttons.face.setpointAccessibleName
    }
    GlanceRoundButton {
        objectName: "raiseSetpoint"
        symbol: "plus"
        diameter: buttons.size
        Accessible.name: "Raise setpoint"
        onClicked: buttons.step(1)
    }
}
