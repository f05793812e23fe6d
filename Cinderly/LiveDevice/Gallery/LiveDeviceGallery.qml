import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.LiveDevice
import Cinderly.LiveDevice.Gallery

// The device page over fixture records: a smoker with four probes, one with one probe, one gone
// offline, one in alarm, one whose recording stopped and one that did not start, side by side; then its sheets and the
// food type picker, each open in a stage of its own.
// A delegate reads the page's ids, which this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: gallery

    // Which devices of the fixture smoke to show.
    property var devices: ["four-probes", "one-probe", "offline", "alarm", "recorded", "failed"]
    property real pageWidth: 560

    spacing: 14

    RecordedDeviceFixture { id: fixture }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Live device" }
    Flow {
        Layout.fillWidth: true
        spacing: 16
        Repeater {
            model: gallery.devices
            delegate: DeviceLiveView {
                required property string modelData
                width: gallery.pageWidth
                height: implicitHeight
                store: fixture.store
                smokeID: fixture.smokeID
                deviceID: modelData
            }
        }
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Sheets" }
    // Each sheet open in a stage of its size, once the page is in a window, where a dialog opens.
    Flow {
        Layout.fillWidth: true
        spacing: 16
        Item {
            width: gallery.stageWidth(setpointSheet)
            height: gallery.stageHeight(setpointSheet)
            SetpointSheet {
                id: setpointSheet
                visible: parent.Window.window !== null
                modal: false
                closePolicy: Popup.NoAutoClose
                store: fixture.store
                smokerID: "smoker-backyard"
            }
        }
        Item {
            width: gallery.stageWidth(targetSheet)
            height: gallery.stageHeight(targetSheet)
            ProbeTargetSheet {
                id: targetSheet
                visible: parent.Window.window !== null
                modal: false
                closePolicy: Popup.NoAutoClose
                store: fixture.store
                smokerID: "smoker-backyard"
                cookID: "cook-backyard"
                probe: 1
            }
        }
        Item {
            width: gallery.stageWidth(autoStopSheet)
            height: gallery.stageHeight(autoStopSheet)
            AutoStopSheet {
                id: autoStopSheet
                visible: parent.Window.window !== null
                modal: false
                closePolicy: Popup.NoAutoClose
                store: fixture.store
                cookID: "cook-backyard"
            }
        }
        Item {
            width: gallery.stageWidth(foodTypePicker)
            height: gallery.stageHeight(foodTypePicker)
            FoodTypePicker {
                id: foodTypePicker
                visible: parent.Window.window !== null
                modal: false
                closePolicy: Popup.NoAutoClose
                selection: "brisket"
            }
        }
        Item {
            width: gallery.stageWidth(passwordSheet)
            height: gallery.stageHeight(passwordSheet)
            GrillPasswordSheet {
                id: passwordSheet
                visible: parent.Window.window !== null
                modal: false
                closePolicy: Popup.NoAutoClose
                store: fixture.store
                smokerID: "smoker-backyard"
            }
        }
    }

    // A sheet's stage leaves it the size it asks for, with the margin its window would.
    function stageWidth(sheet: LiveSheet): real {
        return Math.max(sheet.minimumWidth, sheet.implicitWidth, sheet.header ? sheet.header.implicitWidth : 0) + 32
    }
    function stageHeight(sheet: LiveSheet): real {
        return Math.max(sheet.minimumHeight, sheet.implicitHeight) + 32
    }
}
