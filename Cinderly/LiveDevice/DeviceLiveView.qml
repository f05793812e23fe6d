import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.LiveDevice
import Cinderly.Fleet

// The page of one device on a smoke, looked up by smoke and device id at every change of the
// store: what the device is and for which smoke, then when it starts, its live temperatures and
// controls while it records, a summary with its whole recording once it stopped, or why it did not
// start. Every change goes through the fleet store's actions; outcomes come back as its toasts and
// records.
//
//     DeviceLiveView { store: AppModel.store; unit: AppModel.settings.unit; smokeID: ...; deviceID: ... }
// Pages and sheets load when shown: their components read this page's ids, which this qmllint
// cannot follow into a component.
// qmllint disable unqualified
Item {
    id: view

    // The application model, for the sheets of other parts that read it; none in the gallery.
    property var app: null
    property FleetStore store
    property string unit: "F"
    property string smokeID
    property string deviceID
    // Where the host stands the page's toolbar (the trailing end of its bar) while the page is on
    // screen; none: the device menu stands at the end of the page's header.
    property Item toolbarPlace: null

    readonly property var page: live.page
    readonly property var reading: live.reading
    readonly property bool found: page.found === true
    // The content's margin at each side, which a host's bar lines its ends up with.
    readonly property real contentInset: column.x
    // The sheet on screen: { kind, probe }, or null.
    property var sheet: null

    objectName: "deviceLiveView"
    implicitWidth: 640
    // The whole page: a window gives it less and it scrolls.
    implicitHeight: found ? column.implicitHeight : 480

    function act(name, argument) {
        const page = view.page
        switch (name) {
        case "stepSetpoint": actions.stepSetpoint(page.smokerID, argument); break
        case "setpointSheet": openSheet({ kind: "setpoint" }); break
        case "targetSheet": openSheet({ kind: "target", probe: argument }); break
        case "autoStop":
        case "autoStopSheet": openSheet({ kind: "autoStop" }); break
        case "passwordSheet": openSheet({ kind: "grillPassword" }); break
        case "simulator": openSheet({ kind: "simulator" }); break
        case "light": actions.sendCommand(page.smokerID, "light", undefined, view.reading.lightValue); break
        case "stop": stopConfirmation.open(); break
        case "powerOff": powerOffConfirmation.open(); break
        case "retry": actions.updateSmokeDevice(page.smokeID, view.deviceID, page.startPhaseID, page.stopPhaseID); break
        case "dontUse": actions.stopSmokeDevice(page.smokeID, view.deviceID); break
        case "removeAlert": actions.removeAlert(argument); break
        case "remove":
            if (page.removeNeedsConfirmation)
                removeConfirmation.open()
            else
                actions.removeSmokeDevice(page.smokeID, view.deviceID, false)
            break
        }
    }
    function openSheet(which) {
        view.sheet = which
        sheetLoader.active = true
    }

    DeviceLiveModel {
        id: live
        store: view.store
        unit: view.unit
        smokeID: view.smokeID
        deviceID: view.deviceID
    }
    FleetActions {
        id: actions
        store: view.store
    }
    // The status row's clock: only while the row shows.
    Timer {
        interval: 1000
        repeat: true
        triggeredOnStart: true
        running: live.statusRow.shown === true && view.visible
        onTriggered: live.tick = Date.now()
    }

    EmberBackground {
        anchors.fill: parent
        glow: true
    }

    ColumnLayout {
        objectName: "deviceGone"
        visible: !view.found
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        spacing: 10
        Symbol {
            Layout.alignment: Qt.AlignHCenter
            name: "flame"
            size: 32
            color: Theme.palette.inkSecondary
        }
        Text {
            Layout.fillWidth: true
            text: "This device isn't on the smoke anymore."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Theme.fonts.text(TextStyle.Title3, Font.DemiBold)
            color: Theme.palette.ink
        }
    }

    ScrollView {
        id: scroll
        visible: view.found
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        ColumnLayout {
            id: column
            width: Math.min(scroll.availableWidth - 32, 760)
            x: (scroll.availableWidth - width) / 2
            spacing: 0

            Item { Layout.preferredHeight: 4 }
            RowLayout {
                id: header
                Layout.fillWidth: true
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    EmberCap {
                        objectName: "deviceCap"
                        Layout.fillWidth: true
                        text: view.page.capText || ""
                        symbol: view.page.capSymbol || ""
                        font: Theme.fonts.fixed(11, Font.DemiBold)
                        labelGrowth: Theme.fonts.growth
                    }
                    Text {
                        objectName: "deviceName"
                        Layout.fillWidth: true
                        text: view.page.title || ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.fonts.sized(28, Font.Bold, true)
                        color: Theme.palette.ink
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                }
            }
            FlowLayout {
                objectName: "statusRow"
                visible: live.statusRow.shown === true
                Layout.fillWidth: true
                Layout.topMargin: 10
                spacing: 10
                StatusBadge {
                    objectName: "liveBadge"
                    label: live.statusRow.badgeLabel || ""
                    symbol: live.statusRow.badgeSymbol || ""
                    tone: live.statusRow.badgeTone || 0
                }
                Text {
                    objectName: "recordingText"
                    height: implicitHeight
                    text: live.statusRow.recordingText || ""
                    textFormat: Text.PlainText
                    font: Theme.fonts.sized(12)
                    color: Theme.palette.inkSecondary
                    topPadding: 4
                }
            }

            Loader {
                Layout.fillWidth: true
                Layout.topMargin: 18
                sourceComponent: {
                    switch (view.page.content) {
                    case "live": return liveContent
                    case "recorded": return recordedContent
                    case "failed": return failedContent
                    case "scheduled": return scheduledContent
                    case "note": return noteContent
                    }
                    return null
                }
            }
            Item { Layout.preferredHeight: 32 }
        }
    }

    Component {
        id: liveContent
        DeviceLiveContent {
            store: view.store
            unit: view.unit
            page: view.page
            reading: view.reading
            alerts: live.alerts
            pins: live.pins
            stateLabels: live.stateLabels
            onAction: (name, argument) => view.act(name, argument)
        }
    }
    Component {
        id: noteContent
        Text {
            objectName: "deviceNote"
            text: view.page.noteText || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.fonts.sized(12)
            color: Theme.palette.inkSecondary
        }
    }
    Component {
        id: failedContent
        ColumnLayout {
            spacing: 14
            Row {
                spacing: 6
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "exclamationmark.triangle"
                    size: failure.font.pixelSize
                    color: Theme.palette.stale
                }
                Text {
                    id: failure
                    objectName: "failureText"
                    text: view.page.failureText || ""
                    textFormat: Text.PlainText
                    font: Theme.fonts.sized(13, Font.DemiBold)
                    color: Theme.palette.stale
                }
            }
            RowLayout {
                visible: view.page.canEdit === true
                Button {
                    objectName: "failedRetry"
                    text: "Try Again"
                    Look.variant: Look.EmberPrimary
                    Accessible.name: text
                    onClicked: view.act("retry")
                }
                Button {
                    objectName: "failedDontUse"
                    text: "Don't Use"
                    Look.variant: Look.EmberFill
                    Accessible.name: text
                    onClicked: view.act("dontUse")
                }
            }
        }
    }
    Component {
        id: scheduledContent
        ColumnLayout {
            spacing: 14
            Text {
                objectName: "scheduledText"
                text: view.page.scheduledText || ""
                textFormat: Text.PlainText
                font: Theme.fonts.rounded(TextStyle.Title2, Font.DemiBold)
                color: Theme.palette.ink
            }
            Button {
                objectName: "scheduledDontUse"
                visible: view.page.canEdit === true
                text: "Don't Use"
                Look.variant: Look.EmberFill
                Accessible.name: text
                onClicked: view.act("dontUse")
            }
        }
    }
    Component {
        id: recordedContent
        ColumnLayout {
            spacing: 14
            Text {
                objectName: "recordedText"
                Layout.fillWidth: true
                visible: text.length > 0
                wrapMode: Text.Wrap
                text: view.page.recordedText || ""
                textFormat: Text.PlainText
                font: Theme.fonts.sized(12)
                color: Theme.palette.inkSecondary
            }
            Item {
                Layout.fillWidth: true
                implicitHeight: recordedChart.preferredHeight
                EmberCardSurface { anchors.fill: parent; radius: 14 }
                EmberLiveChart {
                    id: recordedChart
                    anchors.fill: parent
                    store: view.store
                    cookID: view.page.cookID || ""
                    unit: view.unit
                    pins: live.pins
                }
            }
            MetricTileGrid {
                objectName: "recordedTiles"
                Layout.fillWidth: true
                metrics: view.page.tiles || []
            }
        }
    }

    // The device menu, a symbol in a square as the toolbar's other symbols are.
    Button {
        id: moreButton
        objectName: "deviceMenuButton"
        parent: view.toolbarPlace ?? header
        Layout.alignment: Qt.AlignTop
        visible: view.visible && view.found && live.menu.length > 0
        implicitWidth: Theme.iconBox.control
        text: "More"
        icon.name: "ellipsis"
        display: AbstractButton.IconOnly
        Accessible.name: "More"
        // Under the button, its trailing edge at the button's, as the button stands at an end.
        onClicked: menu.popup(moreButton, moreButton.width - menu.width, moreButton.height)
    }
    Menu {
        id: menu
        objectName: "deviceMenu"
        Repeater {
            model: live.menu
            delegate: MenuItem {
                required property var modelData
                objectName: "menu-" + modelData.action
                text: modelData.title
                icon.name: modelData.symbol
                Look.destructive: modelData.destructive === true
                onTriggered: view.act(modelData.action)
            }
        }
    }

    Dialog {
        id: stopConfirmation
        objectName: "stopConfirmation"
        anchors.centerIn: parent
        // A set width: the message wraps to it.
        width: Math.min(view.width - 32, 440)
        modal: true
        title: view.page.stopTitle || ""
        // A message of the dialog's width, not its content item: a wrapping content item is laid
        // out again while the dialog measures it, a binding loop on the dialog's height.
        Label {
            width: stopConfirmation.availableWidth
            text: "Its data stays with this smoke. The grill keeps running."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        footer: DialogButtonBox {
            Button {
                objectName: "confirmStop"
                text: "Stop Recording"
                DialogButtonBox.buttonRole: Dialog.DestructiveRole
                onClicked: { actions.stopSmokeDevice(view.page.smokeID, view.deviceID); stopConfirmation.close() }
            }
            Button { text: "Cancel"; DialogButtonBox.buttonRole: Dialog.RejectRole }
        }
    }
    Dialog {
        id: powerOffConfirmation
        objectName: "powerOffConfirmation"
        anchors.centerIn: parent
        // A set width: the message wraps to it.
        width: Math.min(view.width - 32, 440)
        modal: true
        title: view.page.powerOffTitle || ""
        Label {
            width: powerOffConfirmation.availableWidth
            text: "The grill starts its shutdown cycle. Cinderly can't turn it back on."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        footer: DialogButtonBox {
            Button {
                objectName: "confirmPowerOff"
                text: "Turn Off"
                DialogButtonBox.buttonRole: Dialog.DestructiveRole
                onClicked: {
                    if ((view.page.smokerID || "").length > 0)
                        actions.sendCommand(view.page.smokerID, "powerOff", undefined, undefined)
                    powerOffConfirmation.close()
                }
            }
            Button { text: "Cancel"; DialogButtonBox.buttonRole: Dialog.RejectRole }
        }
    }
    Dialog {
        id: removeConfirmation
        objectName: "removeConfirmation"
        anchors.centerIn: parent
        // A set width: the message wraps to it.
        width: Math.min(view.width - 32, 440)
        modal: true
        title: view.page.removeTitle || ""
        Label {
            width: removeConfirmation.availableWidth
            text: "Its readings are deleted. This smoke keeps its notes and photos. It can't be undone."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        footer: DialogButtonBox {
            Button {
                objectName: "confirmRemove"
                text: "Delete Recording"
                DialogButtonBox.buttonRole: Dialog.DestructiveRole
                onClicked: { actions.removeSmokeDevice(view.page.smokeID, view.deviceID, true); removeConfirmation.close() }
            }
            Button { text: "Cancel"; DialogButtonBox.buttonRole: Dialog.RejectRole }
        }
    }

    Loader {
        id: sheetLoader
        objectName: "sheetLoader"
        anchors.fill: parent
        active: false
        sourceComponent: {
            switch (view.sheet ? view.sheet.kind : "") {
            case "setpoint": return setpointSheet
            case "target": return targetSheet
            case "autoStop": return autoStopSheet
            case "grillPassword": return passwordSheet
            case "simulator": return simulatorSheet
            }
            return null
        }
        Connections {
            target: sheetLoader.item
            function onClosed() {
                sheetLoader.active = false
                view.sheet = null
            }
        }
    }
    Component {
        id: setpointSheet
        SetpointSheet {
            Component.onCompleted: open()
            store: view.store
            unit: view.unit
            smokerID: view.page.smokerID || ""
        }
    }
    Component {
        id: targetSheet
        ProbeTargetSheet {
            Component.onCompleted: open()
            store: view.store
            unit: view.unit
            smokerID: view.page.smokerID || ""
            cookID: view.page.cookID || ""
            probe: view.sheet ? view.sheet.probe : 0
        }
    }
    Component {
        id: autoStopSheet
        AutoStopSheet {
            Component.onCompleted: open()
            store: view.store
            cookID: view.page.cookID || ""
        }
    }
    Component {
        id: passwordSheet
        GrillPasswordSheet {
            Component.onCompleted: open()
            app: view.app
            store: view.store
            unit: view.unit
            smokerID: view.page.smokerID || ""
        }
    }
    // The simulated smoker's editor belongs to the set-up flow: a sheet's content, loaded by its
    // address into a frame of the page's.
    Component {
        id: simulatorSheet
        Dialog {
            id: simulatorFrame
            objectName: "simulatorFrame"
            Component.onCompleted: open()
            anchors.centerIn: parent
            // The editor's own size, within the page's margins.
            width: parent ? Math.min(parent.width - 2 * Theme.spacing.page, simulatorPage.implicitWidth) : simulatorPage.implicitWidth
            height: parent ? Math.min(parent.height - 2 * Theme.spacing.page, simulatorPage.implicitHeight) : simulatorPage.implicitHeight
            modal: true
            padding: 0
            contentItem: Loader {
                id: simulatorPage
                Component.onCompleted: setSource("qrc:/qt/qml/Cinderly/Setup/SimulatorSheet.qml",
                                                 { smokerID: view.page.smokerID || "" })
                Connections {
                    target: simulatorPage.item
                    ignoreUnknownSignals: true
                    function onCloseRequested() { simulatorFrame.close() }
                }
            }
        }
    }
}
