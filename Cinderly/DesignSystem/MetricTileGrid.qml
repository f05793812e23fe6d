import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem

// A recording's summary metrics as tiles, in as many equal columns of at least `leastTileWidth`
// as its width holds, 10 apart both ways; a last row that the tiles do not fill keeps the columns
// above it, from the leading edge. The tiles of a row are as high as its highest, and their labels
// keep one size.
GridLayout {
    id: grid

    // Each { label, value, symbol }, with `accessible`, what assistive technologies read for the
    // tile, where its caller names it otherwise.
    property var metrics: []
    readonly property real leastTileWidth: 150
    readonly property real labelScale: {
        let least = 1;
        for (let i = 0; i < tiles.count; ++i) {
            const shown = tiles.itemAt(i);
            if (shown)
                least = Math.min(least, shown.labelFitScale);
        }
        return least;
    }

    columns: Math.max(1, Math.floor((width + columnSpacing) / (leastTileWidth + columnSpacing)))
    columnSpacing: Theme.spacing.regular
    rowSpacing: Theme.spacing.regular

    // The delegates read the grid's id, which this qmllint cannot follow into a component.
    // qmllint disable unqualified
    LayoutRepeater {
        id: tiles
        model: grid.metrics
        delegate: MetricTile {
            required property var modelData
            // Equal columns: what a column is wide past its least width is shared alike.
            Layout.preferredWidth: grid.leastTileWidth
            Layout.fillWidth: true
            Layout.fillHeight: true
            metric: modelData
            labelScale: grid.labelScale
            Accessible.name: modelData.accessible || modelData.label + ", " + modelData.value
        }
    }
    // qmllint enable unqualified
}
