import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.LiveDevice
import Cinderly.LiveDevice.Gallery

// The device page over fixture records: a smoker with four probes, one with one probe, one gone
// offline and one in alarm, side by side.
// A delegate reads the page's ids, which this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: gallery

    // Which devices of the fixture smoke to show.
    property var devices: ["four-probes", "one-probe", "offline", "alarm"]
    property real pageWidth: 560

    spacing: 14

    LiveDeviceFixture { id: fixture }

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
}
