import QtQuick
import QtQuick.Controls

// The type sizes of the support views, made from the body text of the application's controls
// style, so they follow the user's text size: headline, callout, captions, title and monospaced.
Item {
    id: fonts

    readonly property font body: probe.font
    readonly property font headline: derived(1.0, Font.DemiBold, false)
    readonly property font callout: derived(0.94, Font.Normal, false)
    readonly property font caption: derived(0.85, Font.Normal, false)
    readonly property font captionBold: derived(0.85, Font.DemiBold, false)
    readonly property font caption2: derived(0.77, Font.Normal, false)
    readonly property font title: derived(1.3, Font.Bold, false)
    readonly property font largeTitle: derived(2.0, Font.Normal, false)
    readonly property font title3: derived(1.15, Font.DemiBold, false)
    readonly property font monoCaption: derived(0.85, Font.Normal, true)
    readonly property font monoCallout: derived(0.94, Font.Normal, true)

    function derived(factor, weight, mono) {
        const base = probe.font;
        const made = { family: mono ? "monospace" : base.family, weight: weight };
        if (base.pointSize > 0)
            made.pointSize = base.pointSize * factor;
        else
            made.pixelSize = Math.round(base.pixelSize * factor);
        return Qt.font(made);
    }

    visible: false

    Label {
        id: probe
    }
}
