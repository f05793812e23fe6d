import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Widgets

// The desktop widget in its four sizes over its placeholder smoker, as a smoke just started whose
// probes wait for their first readings, its message when the snapshot cannot be read, what a button's intent answered, and the strip an alarm raises in its
// header; and a widget's settings window as it opens.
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
        Repeater {
            model: [SmokerWidgetModel.Small, SmokerWidgetModel.Medium]

            SmokerWidgetView {
                id: waiting

                required property int modelData

                objectName: "widgetWaiting" + modelData
                widget: SmokerWidgetModel {
                    Component.onCompleted: showWaitingSample(waiting.modelData)
                }
            }
        }
        SmokerWidgetView {
            widget: SmokerWidgetModel {
                Component.onCompleted: showSample(SmokerWidgetModel.Medium, false)
            }
        }
    }
    Flow {
        Layout.fillWidth: true
        spacing: 16

        WidgetAnswer {
            objectName: "widgetAnswerQueued"
            width: 170
            text: "Added Spritzed. Cinderly sends it when it next opens."
        }
        WidgetAnswer {
            objectName: "widgetAnswerFailed"
            width: 170
            text: "The note wasn't saved."
            failed: true
        }
        GlanceAlarm {
            objectName: "widgetAlarm"
            width: 170
            title: "Flat reached 203°"
        }
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Widget settings" }
    // The settings window's content on its window background, at the window's width.
    Rectangle {
        objectName: "widgetSettingsWindow"
        implicitWidth: Math.max(380, settingsView.leastWidth + 2 * Theme.spacing.card)
        implicitHeight: settingsView.implicitHeight + 2 * Theme.spacing.card
        color: Theme.palette.windowBackground
        border.color: Theme.palette.hairline
        WidgetSettingsView {
            id: settingsView
            x: Theme.spacing.card
            y: Theme.spacing.card
            width: parent.width - 2 * Theme.spacing.card
            settings: WidgetSettingsModel {
                Component.onCompleted: showSample()
            }
        }
    }
}
