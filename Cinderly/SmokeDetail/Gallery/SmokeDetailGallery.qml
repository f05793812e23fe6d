import QtQuick
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.SmokeDetail
import Cinderly.SmokeDetail.Gallery

// The smoke page over fixture smokes (planned, running, just started with its probe waiting for a
// reading, finished, without phases, with twelve phases, left running past its end) in its phone, column and wide layouts; then the running smoke as the application shows
// it, over the application model, with its photos in the photo cache.
// A delegate reads the gallery's fixture, which this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: gallery

    property var widths: [390, 760, 1180]
    // Taller at a larger text size, as a window would be made.
    property real pageHeight: Theme.fonts.scaled(900, TextStyle.Body)
    // The photos are in the cache before anything asks for them.
    property bool photosCached: false

    spacing: Theme.spacing.xxlarge

    SmokeDetailFixture { id: fixture }
    Component.onCompleted: {
        fixture.cachePhotos(AppModel);
        photosCached = true;
    }

    LayoutRepeater {
        model: fixture.pageSmokeIDs
        delegate: ColumnLayout {
            id: smokeRow
            required property string modelData
            Layout.fillWidth: true
            spacing: Theme.spacing.medium

            WorkspaceSectionHeading {
                Layout.fillWidth: true
                title: smokeRow.modelData
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spacing.xxlarge
                Repeater {
                    model: gallery.widths
                    delegate: Rectangle {
                        required property real modelData
                        width: modelData
                        height: gallery.pageHeight
                        color: Theme.palette.windowBackground
                        border.color: Theme.palette.hairline
                        SmokeDetailPage {
                            anchors.fill: parent
                            store: fixture.store
                            smokeID: smokeRow.modelData
                        }
                    }
                }
            }
        }
    }

    WorkspaceSectionHeading {
        Layout.fillWidth: true
        title: "In the application"
    }
    Row {
        spacing: Theme.spacing.medium
        Repeater {
            model: gallery.photosCached ? ["n-photos-photo-0", "n-photos-photo-1", "n-on-photo-0"] : []
            delegate: TimelinePhoto {
                required property string modelData
                width: Theme.iconBox.control * 2
                height: width
                app: AppModel
                smokeID: "smoke-running"
                photoID: modelData
            }
        }
    }
    Rectangle {
        Layout.preferredWidth: 1180
        Layout.preferredHeight: gallery.pageHeight
        color: Theme.palette.windowBackground
        border.color: Theme.palette.hairline
        Loader {
            anchors.fill: parent
            active: gallery.photosCached
            sourceComponent: SmokeDetailView {
                smokeID: "smoke-running"
            }
        }
    }
}
