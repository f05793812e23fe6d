import QtQuick
import Cinderly.DesignSystem
import Cinderly.Charts

// The small picture of a running smoke, sized by its parent: the lead probe's curve, the lanes of
// its phases so far, or its food's symbol. The values come from a model's NowThumb.
Item {
    id: thumb

    // "curve", "lanes" or "symbol".
    property string kind
    property var points: []
    property date start
    property date end
    property date now
    property bool dimmed: false
    property chartLane lane
    property string symbol

    Accessible.ignored: true

    EmberCurveThumb {
        anchors.fill: parent
        visible: thumb.kind === "curve"
        points: thumb.points
        start: thumb.start
        end: thumb.end
        dimmed: thumb.dimmed
        dot: true
    }
    EmberLaneThumb {
        anchors.fill: parent
        visible: thumb.kind === "lanes"
        lane: thumb.lane
        start: thumb.start
        end: thumb.end
        now: thumb.now
        laneHeight: 14
    }
    Symbol {
        anchors.centerIn: parent
        visible: thumb.kind === "symbol"
        name: thumb.symbol
        // A card gives it 64 points of height, a tray row 36.
        size: Math.min(28, thumb.height * 0.6)
        color: Theme.palette.inkSecondary
    }
}
