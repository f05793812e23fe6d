import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.MainWindow
import TesselUI.Gallery

// The support window's content: waiting for the support model, then the conversations of a
// signed-in account in the application's look.
// The loaded view reads the page's fixture, which this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: gallery

    // The support models' tickets come over loopback first.
    readonly property bool settled: supportFixture.ready

    spacing: Theme.spacing.xlarge

    SupportGalleryFixture { id: supportFixture }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Support window, starting" }
    SupportScreen {
        Layout.preferredWidth: 760
        Layout.preferredHeight: Theme.fonts.scaled(240, TextStyle.Body)
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Support window" }
    Item {
        Layout.preferredWidth: Math.min(gallery.width, 1000)
        Layout.preferredHeight: Theme.fonts.scaled(720, TextStyle.Body)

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
