import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.LiveDevice
import Cinderly.Fleet

// The grill's temperature beside the setpoint capsule, with the setpoint command's line or why the
// controls are off.
// The command's line loads while there is a command: its component reads this view's ids, which
// this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: controls

    property FleetStore store
    property string unit: "F"
    // The device page's `reading` values.
    property var values: ({})

    signal stepRequested(int steps)
    signal openSetpointSheet()

    spacing: 8

    FlowLayout {
        Layout.fillWidth: true
        spacing: 16
        Column {
            spacing: 2
            Accessible.role: Accessible.StaticText
            Accessible.name: controls.values.grillAccessible || ""
            Row {
                spacing: 6
                EmberSwatch {
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.palette.grill
                }
                EmberCap {
                    text: "Grill"
                    font: Theme.fonts.fixed(10, Font.DemiBold)
                    labelGrowth: Theme.fonts.numeralGrowth
                }
            }
            EmberNumericTransition {
                objectName: "grillText"
                text: controls.values.grillText || "\u2014"
                font: Theme.fonts.numeral(54, Font.DemiBold, TextStyle.LargeTitle)
                color: controls.values.grillDimmed ? Theme.palette.inkSecondary : Theme.palette.ink
            }
        }
        SetpointCapsule {
            objectName: "setpointCapsule"
            visible: controls.values.showsCapsule === true
            width: Math.min(190, implicitWidth)
            text: controls.values.setpointText || "\u2014"
            spokenValue: controls.values.setpointSpoken || ""
            disabled: controls.values.capsuleDisabled === true
            accessibleName: controls.values.capsuleAccessible || "Setpoint"
            onStepRequested: steps => controls.stepRequested(steps)
            onOpenSheet: controls.openSetpointSheet()
        }
    }
    Loader {
        objectName: "setpointCommandLine"
        active: controls.values.commandLine === "status"
        visible: active
        sourceComponent: CommandStatusLine {
            // The look goes before the line does: the last one stays until then.
            Binding on look {
                value: controls.values.commandLook
                when: controls.values.commandLook !== undefined
            }
        }
    }
    Row {
        visible: controls.values.commandLine === "explanation"
        spacing: 4
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "info.circle"
            size: explanation.font.pixelSize
            color: Theme.palette.inkSecondary
        }
        Text {
            id: explanation
            objectName: "controlsExplanation"
            text: controls.values.explanationText || ""
            textFormat: Text.PlainText
            font: Theme.fonts.sized(11)
            color: Theme.palette.inkSecondary
        }
    }
}
