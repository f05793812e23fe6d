import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Widgets

// The desktop widget while a setpoint step it asked for is on its way, in the two sizes that offer
// the setpoint's buttons; the step goes nowhere, so it stays on its way.
ColumnLayout {
    spacing: 14

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Desktop widget sending a setpoint step" }
    StyledText {
        Layout.fillWidth: true
        text: "From a tap on + or − the setpoint pulses until the new one shows; where motion is reduced, as here, it stands dimmed."
        color: Theme.palette.inkSecondary
        wrapMode: Text.Wrap
    }
    Flow {
        Layout.fillWidth: true
        spacing: 16

        Repeater {
            model: [SmokerWidgetModel.Medium, SmokerWidgetModel.Large]

            SmokerWidgetView {
                id: sized

                required property int modelData

                widget: SmokerWidgetModel {
                    Component.onCompleted: {
                        showSample(sized.modelData);
                        stepSetpoint(1);
                    }
                }
            }
        }
    }
}
