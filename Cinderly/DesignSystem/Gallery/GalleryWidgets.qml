import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Widgets

// The desktop widget in its four sizes over its placeholder smoker, and its message when the
// snapshot cannot be read.
ColumnLayout {
    spacing: 14

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Desktop widget" }
    Flow {
        Layout.fillWidth: true
        spacing: 16

        Repeater {
            model: [SmokerWidgetModel.Small, SmokerWidgetModel.Medium, SmokerWidgetModel.Large,
                    SmokerWidgetModel.ExtraLarge]

            SmokerWidgetView {
                id: sized

                required property int modelData

                widget: SmokerWidgetModel {
                    Component.onCompleted: showSample(sized.modelData)
                }
            }
        }
        SmokerWidgetView {
            widget: SmokerWidgetModel {
                Component.onCompleted: showSample(SmokerWidgetModel.Medium, false)
            }
        }
    }
}
