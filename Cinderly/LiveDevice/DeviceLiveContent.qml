import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.LiveDevice
import Cinderly.Fleet

// What the page shows while its device records: alerts, the grill's errors, the recording's
// notice, the controls, the probes, the last two hours' chart, the control buttons, when recording
// stops on its own, and the grill's state.
// Pages and sheets load when shown: their components read this page's ids, which this qmllint
// cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: content

    property FleetStore store
    property string unit: "F"
    property var page: ({})
    // What a reading changes (DeviceLiveModel's `reading`).
    property var reading: ({})
    property var alerts: []
    property var pins: []
    property var stateLabels: []

    // "stepSetpoint" (steps), "setpointSheet", "targetSheet" (probe), "autoStopSheet",
    // "passwordSheet", "light", "stop", "powerOff", "removeAlert" (id).
    signal action(string name, var argument)

    spacing: 14

    LayoutRepeater {
        model: content.alerts
        delegate: Loader {
            required property var modelData
            Layout.fillWidth: true
            sourceComponent: modelData.timeSensitive ? alarm : notice
            Component {
                id: alarm
                AlarmBanner {
                    title: modelData.title
                    message: modelData.body
                    symbol: modelData.symbol
                    closable: true
                    onCloseRequested: content.action("removeAlert", modelData.id)
                }
            }
            Component {
                id: notice
                NoticeBanner {
                    title: modelData.title
                    message: modelData.body
                    symbol: "bell"
                    tone: StatusTone.Stale
                }
            }
        }
    }
    AlarmBanner {
        objectName: "grillErrorBanner"
        Layout.fillWidth: true
        visible: (content.reading.errorBanner || "").length > 0
        title: content.reading.errorBanner || ""
        symbol: "exclamationmark.triangle.fill"
    }
    NoticeBanner {
        objectName: "cookNotice"
        Layout.fillWidth: true
        visible: content.reading.notice !== undefined
        title: content.reading.notice ? content.reading.notice.text : ""
        symbol: content.reading.notice ? content.reading.notice.symbol : ""
        tone: content.reading.notice ? content.reading.notice.tone : StatusTone.Neutral
    }
    NoticeBanner {
        objectName: "passwordNotice"
        Layout.fillWidth: true
        visible: content.page.passwordNotice === true
        title: "Controls need the grill password"
        message: "The grill didn't accept the saved password. Recording continues."
        symbol: "key"
        tone: StatusTone.Stale
        actionTitle: "Update"
        hasAction: true
        onActionTriggered: content.action("passwordSheet", undefined)
    }
    DeviceControls {
        Layout.fillWidth: true
        store: content.store
        unit: content.unit
        values: content.reading
        onStepRequested: steps => content.action("stepSetpoint", steps)
        onOpenSetpointSheet: content.action("setpointSheet", undefined)
    }
    ProbeGrid {
        objectName: "probeGrid"
        Layout.fillWidth: true
        store: content.store
        smokerID: content.page.smokerID || ""
        cookID: content.page.cookID || ""
        unit: content.unit
        deviceName: content.page.title || ""
        onProbeTapped: index => content.action("targetSheet", index)
    }
    Item {
        Layout.fillWidth: true
        implicitHeight: liveChart.preferredHeight
        EmberCardSurface { anchors.fill: parent; radius: 14 }
        EmberLiveChart {
            id: liveChart
            anchors.fill: parent
            store: content.store
            cookID: content.page.cookID || ""
            unit: content.unit
            pins: content.pins
            window: content.page.chartWindow
        }
    }
    // A label that wraps at a large text size makes its row higher for both of its buttons.
    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: 12
        rowSpacing: 12
        Button {
            objectName: "lightButton"
            visible: content.page.hasLight === true
            Layout.fillWidth: true
            Layout.preferredWidth: 10
            Layout.fillHeight: true
            Look.variant: Look.EmberFill
            Look.minimumHeight: Theme.controlHeight.large
            enabled: content.reading.commandsDisabled !== true
            text: content.reading.lightText || "Light"
            icon.name: content.reading.lightSymbol || "lightbulb"
            Accessible.name: text
            onClicked: content.action("light", undefined)
        }
        Button {
            objectName: "stopButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 10
            Layout.fillHeight: true
            Look.variant: Look.EmberFill
            Look.minimumHeight: Theme.controlHeight.large
            text: "Stop Recording"
            icon.name: "stop.circle"
            Accessible.name: text
            onClicked: content.action("stop", undefined)
        }
        Button {
            objectName: "turnOffButton"
            visible: content.reading.showsTurnOff === true
            Layout.fillWidth: true
            Layout.preferredWidth: 10
            Layout.fillHeight: true
            Look.variant: Look.EmberFill
            Look.minimumHeight: Theme.controlHeight.large
            enabled: content.reading.commandsDisabled !== true
            text: "Turn Off\u2026"
            icon.name: "power"
            Accessible.name: "Turn Off"
            onClicked: content.action("powerOff", undefined)
        }
    }
    ItemDelegate {
        objectName: "autoStopRow"
        Layout.fillWidth: true
        Layout.minimumHeight: 44
        Accessible.name: content.page.autoStopText || ""
        Accessible.description: "Changes when recording stops on its own."
        onClicked: content.action("autoStopSheet", undefined)
        contentItem: RowLayout {
            spacing: 8
            Symbol {
                name: "alarm"
                size: autoStop.font.pixelSize
                color: Theme.palette.inkSecondary
            }
            Text {
                id: autoStop
                Layout.fillWidth: true
                text: content.page.autoStopText || ""
                textFormat: Text.PlainText
                font: Theme.fonts.sized(12)
                color: Theme.palette.ink
                elide: Text.ElideRight
            }
            Symbol {
                name: "chevron.right"
                size: Theme.fonts.text(TextStyle.Footnote).pixelSize
                color: Theme.palette.inkTertiary
            }
        }
    }
    GrillStateLine {
        objectName: "grillStateLine"
        Layout.fillWidth: true
        labels: content.stateLabels
        errorLine: content.reading.errorLine || ""
    }
}
