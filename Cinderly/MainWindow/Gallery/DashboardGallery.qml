import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.MainWindow
import Cinderly.MainWindow.Gallery

// The dashboard over the application's fixture store (four smokers, one in alarm and one offline,
// smokes recording, plans and a finished smoke), wide and narrow; then a new account's, and one
// still loading.
ColumnLayout {
    id: gallery

    spacing: Theme.spacing.xlarge

    MainWindowGalleryFixture { id: fixture }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Dashboard" }
    DashboardView {
        Layout.preferredWidth: Math.min(gallery.width, 1180)
        Layout.preferredHeight: contentHeight + topPadding + bottomPadding
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Dashboard, narrow" }
    DashboardView {
        Layout.preferredWidth: 600
        Layout.preferredHeight: contentHeight + topPadding + bottomPadding
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Dashboard of a new account" }
    DashboardView {
        Layout.preferredWidth: Math.min(gallery.width, 1180)
        Layout.preferredHeight: contentHeight + topPadding + bottomPadding
        store: fixture.store
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Dashboard, loading" }
    DashboardView {
        Layout.preferredWidth: Math.min(gallery.width, 1180)
        Layout.preferredHeight: contentHeight + topPadding + bottomPadding
        store: null
    }
}
