import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem

// One summary metric of a cook as a small card: its label with its symbol over the value, each on
// at most two lines, broken between words; the value shrinks to 70 % before it is cut, and at the
// accessibility sizes, where two lines of a narrow tile hold a few words at most, takes up to four
// lines at 70 % first.
// As wide as it is given, at least 76 points high. Tiles side by side share `labelScale`, the
// least `labelFitScale` among them, so that their labels keep one size.
Item {
    id: tile

    // { label, value, symbol }.
    property var metric: ({ label: "", value: "", symbol: "" })
    property real labelScale: 1
    // How far this tile's label must shrink for its widest word to fit.
    readonly property alias labelFitScale: label.fitScale

    // Qt's own fitting of wrapped text shrinks it to one line or cuts it before shrinking, so the
    // value is laid out here at each step down to 70 % and takes the largest that keeps to two lines.
    readonly property font valueFont: Theme.fonts.rounded(TextStyle.Title3, Font.DemiBold)
    readonly property var valueScales: [1, 0.9, 0.8, 0.7]
    // A step fits when two lines hold the value with every word whole.
    readonly property int valueStep: {
        for (let step = 0; step < valueProbes.count; ++step) {
            const probe = valueProbes.itemAt(step);
            if (probe && probe.lineCount <= 2 && probe.contentWidth <= probe.width + 0.5)
                return step;
        }
        return -1;
    }
    // The value breaks between words, and inside one only when even 70 % leaves a word wider than
    // the tile, which would otherwise be drawn past its edge.
    readonly property bool wordsFit: {
        const least = valueProbes.itemAt(valueProbes.count - 1);
        return !least || least.contentWidth <= least.width + 0.5;
    }
    readonly property real valuePixelSize: valueStep >= 0 ? Math.round(valueFont.pixelSize * valueScales[valueStep])
                                                          : Math.round(valueFont.pixelSize * 0.7)
    readonly property int valueLines: valueStep < 0 && Theme.accessibilitySize ? 4 : 2

    objectName: "metricTile"
    implicitWidth: column.implicitWidth + 28
    implicitHeight: Math.max(76, column.implicitHeight + 28)
    Accessible.role: Accessible.StaticText
    Accessible.name: tile.metric.label + ", " + tile.metric.value

    EmberCardSurface {
        anchors.fill: parent
        radius: 18
    }
    ColumnLayout {
        id: column
        x: 14
        y: 14
        width: tile.width - 28
        spacing: 4
        EmberCap {
            id: label
            objectName: "metricLabel"
            Layout.fillWidth: true
            text: tile.metric.label
            symbol: tile.metric.symbol
            labelGrowth: Theme.fonts.growth
            maximumLineCount: 2
            largestScale: tile.labelScale
        }
        Text {
            id: value
            objectName: "metricValue"
            Layout.fillWidth: true
            text: tile.metric.value
            textFormat: Text.PlainText
            font.family: tile.valueFont.family
            font.weight: tile.valueFont.weight
            font.hintingPreference: tile.valueFont.hintingPreference
            font.pixelSize: tile.valuePixelSize
            color: Theme.palette.ink
            wrapMode: tile.wordsFit ? Text.WordWrap : Text.Wrap
            maximumLineCount: tile.valueLines
            elide: Text.ElideRight
        }
    }

    // The probes read the tile's ids, which this qmllint cannot follow into a delegate.
    // qmllint disable unqualified
    Item {
        visible: false
        Repeater {
            id: valueProbes
            model: tile.valueScales
            delegate: Text {
                required property real modelData
                width: column.width
                text: value.text
                textFormat: Text.PlainText
                font.family: tile.valueFont.family
                font.weight: tile.valueFont.weight
                font.hintingPreference: tile.valueFont.hintingPreference
                font.pixelSize: Math.round(tile.valueFont.pixelSize * modelData)
                wrapMode: Text.WordWrap
            }
        }
    }
    // qmllint enable unqualified
}
