import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.MainWindow
import Cinderly.MainWindow.Gallery
import TesselUI.Gallery

// The main window's content before anyone has signed in (the account model not made yet), with the
// store's toast along the bottom and its alarm along the top; the same over the workspace, wide
// and narrow, the alarm in its own room below the header; then the welcome view in a small window
// once the account model exists, after a sign-in that did not finish, offline, and while the
// browser shows the sign-in page.
ColumnLayout {
    id: gallery

    // A picture waits for the sign-in to wait for its browser.
    readonly property bool settled: accounts.settled

    spacing: Theme.spacing.xlarge

    MainWindowGalleryFixture { id: fixture }
    AccountGalleryFixture { id: accounts }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Root view" }
    RootView {
        Layout.preferredWidth: Math.min(gallery.width, 1180)
        Layout.preferredHeight: Theme.fonts.scaled(780, TextStyle.Body)
        clip: true
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Over the workspace, wide and narrow" }
    RootView {
        objectName: "rootViewWide"
        Layout.preferredWidth: Math.min(gallery.width, 1180)
        Layout.preferredHeight: Theme.fonts.scaled(420, TextStyle.Body)
        clip: true
        previewWorkspace: true
    }
    RootView {
        objectName: "rootViewNarrow"
        Layout.preferredWidth: 600
        Layout.preferredHeight: Theme.fonts.scaled(420, TextStyle.Body)
        clip: true
        previewWorkspace: true
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Welcome, sign-in failed, offline" }
    WelcomeView {
        Layout.preferredWidth: 600
        Layout.preferredHeight: Theme.fonts.scaled(720, TextStyle.Body)
        clip: true
        previewAccount: fixture.signInAccount
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Welcome, waiting for the browser" }
    WelcomeView {
        Layout.preferredWidth: 600
        Layout.preferredHeight: Theme.fonts.scaled(720, TextStyle.Body)
        clip: true
        previewAccount: accounts.browserWait
    }
}
