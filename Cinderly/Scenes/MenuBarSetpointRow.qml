import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// The card grill's setpoint with a step down and a step up; dimmed and still while the grill is
// offline or reports its power off.
Rectangle {
    id: row

    property string smokerName
    property string setpointText
    property real setpointValue
    property string spokenSetpoint
    property bool disabled: false

    signal step(int steps)

    implicitHeight: Theme.controlHeight.medium + Theme.spacing.regular
    radius: Theme.radius.chip
    color: Theme.palette.subtleFill

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.large
        anchors.rightMargin: Theme.spacing.small
        spacing: Theme.spacing.medium

        Symbol {
            name: "flame"
            size: Theme.fonts.fixedSize(13)
            color: Theme.palette.ink
        }
        Text {
            objectName: "setpointSmoker"
            Layout.fillWidth: true
            Layout.minimumWidth: Theme.spacing.small
            text: row.smokerName
            textFormat: Text.PlainText
            font: Theme.fonts.fixed(13, Font.DemiBold)
            color: Theme.palette.ink
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Rectangle {
            objectName: "stepper"
            implicitWidth: stepper.implicitWidth
            implicitHeight: stepper.implicitHeight
            radius: height / 2
            color: Theme.palette.subtleFill
            opacity: row.disabled ? 0.45 : 1
            enabled: !row.disabled

            Accessible.role: Accessible.SpinBox
            Accessible.name: row.smokerName + ", setpoint"
            Accessible.description: row.spokenSetpoint
            Accessible.onIncreaseAction: row.step(1)
            Accessible.onDecreaseAction: row.step(-1)

            RowLayout {
                id: stepper
                anchors.fill: parent
                spacing: 0

                ToolButton {
                    objectName: "lowerSetpoint"
                    icon.name: "minus"
                    text: "Lower"
                    display: AbstractButton.IconOnly
                    Accessible.ignored: true
                    onClicked: row.step(-1)
                }
                Text {
                    objectName: "setpointText"
                    Layout.leftMargin: Theme.spacing.xsmall
                    Layout.rightMargin: Theme.spacing.xsmall
                    text: row.setpointText
                    textFormat: Text.PlainText
                    font: Theme.fonts.fixed(13, Font.DemiBold, true)
                    color: Theme.palette.ink
                }
                ToolButton {
                    objectName: "raiseSetpoint"
                    icon.name: "plus"
                    text: "Raise"
                    display: AbstractButton.IconOnly
                    Accessible.ignored: true
                    onClicked: row.step(1)
                }
            }
        }
    }
}
