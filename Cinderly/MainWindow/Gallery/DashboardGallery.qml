import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.MainWindow
import Cinderly.MainWindow.Gallery

// The dashboard drawn whole: with the gallery's smokers and smokes wide and at 600 points (the
// larger padding with the heading stacked), for a new account with nothing yet, and while the
// first load runs, and once the session has expired.
ColumnLayout {
    id: gallery

    spacing: Theme.spacing.xlarge

    MainWindowGalleryFixture {
        id: nothingYet
    }
    MainWindowGalleryFixture {
        id: firstLoad
        loading: true
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Dashboard, wide" }
    DashboardView {
        Layout.preferredWidth: Math.min(gallery.width, 1180)
        Layout.preferredHeight: contentHeight + topPadding + bottomPadding
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Dashboard, 600 points" }
    DashboardView {
        Layout.preferredWidth: 600
        Layout.preferredHeight: contentHeight + topPadding + bottomPadding
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Nothing yet" }
    DashboardView {
        Layout.preferredWidth: Math.min(gallery.width, 1180)
        Layout.preferredHeight: contentHeight + topPadding + bottomPadding
        store: nothingYet.store
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Session expired" }
    DashboardView {
        Layout.preferredWidth: 600
        Layout.preferredHeight: contentHeight + topPadding + bottomPadding
        store: nothingYet.store
        account: nothingYet.expiredAccount
    }
    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Loading" }
    DashboardView {
        Layout.preferredWidth: 600
        Layout.preferredHeight: contentHeight + topPadding + bottomPadding
        store: firstLoad.store
    }
}
