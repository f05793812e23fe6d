import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Library
import Cinderly.Library.Gallery

// The library's views over fixture smokes: the three kinds of card, the banners, metric tiles (as a
// summary lays them out and at their narrowest), earlier smokes of a food, the comparison of two
// recorded smokes, and the library empty, with three smokes and with six hundred.
// Delegates read the page's ids, which this qmllint cannot follow into a component.
// qmllint disable unqualified
ColumnLayout {
    id: gallery

    property real pageWidth: 1100

    spacing: 14

    LibraryGalleryFixture { id: three; count: 3 }
    LibraryGalleryFixture { id: none; count: 0 }
    LibraryGalleryFixture { id: many; count: 600 }
    LibraryGalleryFixture { id: notices; count: 3; notices: true }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Smoke cards" }
    Flow {
        Layout.fillWidth: true
        spacing: 16
        Repeater {
            model: ["planned", "active", "done"]
            delegate: SmokeCard {
                required property string modelData
                width: 320
                store: three.store
                unit: "F"
                smoke: three.smoke(modelData)
                featured: modelData === "planned"
            }
        }
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Device chips and ratings" }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: [
                { smoke: "fixture-active", compact: false }, { smoke: "fixture-done", compact: false },
                { smoke: "fixture-planned", compact: false }, { smoke: "fixture-planned", compact: true }
            ]
            delegate: DeviceChip {
                required property var modelData
                store: three.store
                smokeID: modelData.smoke
                deviceID: modelData.smoke + "-device"
                compact: modelData.compact
            }
        }
    }
    Row {
        spacing: 16
        Repeater {
            model: [0, 1, 3, 5]
            delegate: RatingText {
                required property int modelData
                rating: modelData
            }
        }
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Banners" }
    SmokesBanners {
        Layout.preferredWidth: gallery.pageWidth
        store: notices.store
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Metric tiles of a finished recording" }
    // As a recorded summary lays them out; eight tiles leave the last one a row of its own where
    // seven columns fit.
    MetricTileGrid {
        objectName: "metricTiles"
        Layout.fillWidth: true
        metrics: three.metrics("cook-done")
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Metric tiles at their narrowest" }
    // Each as narrow as a column of the grid may be, where long labels and values wrap or shrink.
    Flow {
        id: narrowTiles
        readonly property real labelScale: {
            let least = 1;
            for (let i = 0; i < narrowTileRepeater.count; ++i) {
                const shown = narrowTileRepeater.itemAt(i);
                if (shown)
                    least = Math.min(least, shown.labelFitScale);
            }
            return least;
        }
        objectName: "narrowMetricTiles"
        Layout.fillWidth: true
        spacing: 10
        Repeater {
            id: narrowTileRepeater
            model: three.metrics("cook-done")
            delegate: MetricTile {
                required property var modelData
                width: 150
                metric: modelData
                labelScale: narrowTiles.labelScale
            }
        }
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Earlier smokes of a food" }
    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        // With Open and Compare, as the smoke page offers them, and without, as the new-smoke
        // sheet's logbook shows them.
        LayoutRepeater {
            model: [true, false]
            delegate: EmberCard {
                id: earlierCard
                required property bool modelData
                Layout.preferredWidth: 480
                Layout.alignment: Qt.AlignTop
                PreviousSmokeRows {
                    model: three.earlierSmokes()
                    opens: earlierCard.modelData
                    compares: earlierCard.modelData
                }
            }
        }
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Comparing two smokes" }
    CompareView {
        Layout.preferredWidth: gallery.pageWidth
        // Tall enough for its table, which does not scroll away in a picture.
        Layout.preferredHeight: Theme.accessibilitySize ? 1250 : 1100
        app: null
        store: three.store
        unit: "F"
        cookIDs: ["cook-done", "cook-active"]
    }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Comparing an hour with three days" }
    CompareView {
        Layout.preferredWidth: gallery.pageWidth
        Layout.preferredHeight: Theme.accessibilitySize ? 1250 : 1100
        app: null
        store: three.store
        unit: "F"
        cookIDs: ["cook-hour", "cook-three-days"]
    }

    LayoutRepeater {
        model: [
            { title: "Library, three smokes", fixture: three, height: 1300 },
            { title: "Library, empty", fixture: none, height: 760 },
            { title: "Library, 600 smokes", fixture: many, height: 1000 }
        ]
        delegate: ColumnLayout {
            required property var modelData
            Layout.fillWidth: true
            spacing: 14
            WorkspaceSectionHeading { Layout.fillWidth: true; title: modelData.title }
            SmokeLibraryView {
                Layout.preferredWidth: gallery.pageWidth
                Layout.preferredHeight: modelData.height
                app: null
                store: modelData.fixture.store
                section: 1
                unit: "F"
                recentSearches: []
            }
        }
    }
}
