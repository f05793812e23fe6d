import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Cinderly.DesignSystem
import Cinderly.LiveDevice

// The grill's setpoint between a minus and a plus: each step hands the next allowed setpoint to the
// fleet store, which gathers quick steps into one send; a click on the value opens the setpoint
// sheet. One accessibility element: adjustable, and "Choose Setpoint" opens the sheet.
Item {
    id: capsule

    // The setpoint as shown ("225°", a model's name, or "—") and as spoken.
    property string text
    property string spokenValue
    property bool disabled: false
    property string accessibleName: "Setpoint"

    signal stepRequested(int steps)
    signal openSheet()

    implicitWidth: Math.min(360, row.implicitWidth + 8)
    implicitHeight: row.implicitHeight
    opacity: disabled ? 0.5 : 1

    Accessible.role: Accessible.SpinBox
    Accessible.name: capsule.accessibleName
    // The value is spoken as degrees, also when the model names the setpoint; a press chooses it.
    Accessible.description: capsule.spokenValue
    Accessible.onIncreaseAction: if (!capsule.disabled) capsule.stepRequested(1)
    Accessible.onDecreaseAction: if (!capsule.disabled) capsule.stepRequested(-1)
    Accessible.onPressAction: capsule.openSheet()

    GlassCapsule { anchors.fill: parent }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 0

        IconButton {
            objectName: "setpointMinus"
            // As high as the value beside it, and at least as wide as high.
            Layout.fillHeight: true
            implicitWidth: Math.max(48, height)
            implicitHeight: 40
            symbol: "minus"
            symbolSize: 18
            enabled: !capsule.disabled
            Accessible.ignored: true
            onClicked: capsule.stepRequested(-1)
        }
        // A button of its own, so that Tab reaches the sheet too.
        T.AbstractButton {
            id: valueButton
            objectName: "setpointValue"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 40
            implicitWidth: value.implicitWidth
            implicitHeight: Math.max(40, value.implicitHeight)
            enabled: !capsule.disabled
            focusPolicy: Qt.StrongFocus
            Accessible.ignored: true
            onClicked: capsule.openSheet()

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            background: Item {
                FocusRing {
                    shown: valueButton.visualFocus
                    ringRadius: Theme.radius.medium
                }
            }
            contentItem: Item {
                Column {
                    id: value
                    anchors.centerIn: parent
                    EmberCap {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Set"
                        font: Theme.fonts.fixed(10, Font.DemiBold)
                        labelGrowth: Theme.fonts.numeralGrowth
                    }
                    EmberNumericTransition {
                        objectName: "setpointText"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: capsule.text
                        font: Theme.fonts.numeral(21, Font.DemiBold, TextStyle.Title3)
                    }
                }
            }
        }
        IconButton {
            objectName: "setpointPlus"
            // As high as the value beside it, and at least as wide as high.
            Layout.fillHeight: true
            implicitWidth: Math.max(48, height)
            implicitHeight: 40
            symbol: "plus"
            symbolSize: 18
            enabled: !capsule.disabled
            Accessible.ignored: true
            onClicked: capsule.stepRequested(1)
        }
    }
}
