import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.MainWindow
import TesselUI.Gallery

// The support window's content: waiting for the support model, then the conversations of a
// signed-in account in the application's look.
ColumnLayout {
    id: gallery

    // The support model's lists come over loopback.
    readonly property bool settled: supportFixture.settled

    spacing: Theme.spacing.xlarge

    SupportGalleryFixture { id: supportFixture }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Support window, starting" }
    SupportScreen {
        Layout.preferredWidth: 760
        Layout.preferredHeight: 240
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Support window" }
    Item {
        Layout.preferredWidth: Math.min(gallery.width, 1000)
        Layout.preferredHeight: 720

        EmberBackground {
            anchors.fill: parent
            glow: true
        }
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, MainWindowMetrics.supportMaxWidth)
            height: parent.height
            active: supportFixture.ready
            sourceComponent: SupportViewHost {
                support: supportFixture.signedIn
            }
        }
    }
}
