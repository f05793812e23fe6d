import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A small upper-case label with an optional symbol. `font` is a fixed size (an Ember font or
// `Theme.fonts.fixed`), so callers never pass a font that grows already: the cap grows it with the
// user's text size as far as the text it labels grows (`labelGrowth`) and no further, so that a
// caption never outgrows what it labels. Given less width than its text needs, it wraps between words up to
// `maximumLineCount` lines and cuts the rest; a word wider than the width shrinks the text first,
// down to 70 % or, at the largest sizes, to the standard size, so that no word is broken. On one
// line, a `keptEnd` that ends the text stays whole and the words before it are cut instead.
Item {
    id: cap

    property string text
    property string symbol
    property color color: Theme.palette.inkSecondary
    property font font: Theme.fonts.emberCaptionStrong
    // How much the text the cap labels has grown from the standard text size: 1 for text of a
    // fixed size, `Theme.fonts.numeralGrowth` for numerals, `Theme.fonts.growth` for text styles.
    property real labelGrowth: 1
    property int maximumLineCount: Theme.accessibilitySize ? 3 : 1
    // The end of `text` that says most ("→ 115°" of "Pork butt → 115°"): kept whole when the cap
    // is cut to one line, the name before it cut at its end.
    property string keptEnd
    // Room above the label, within the cap.
    property real topPadding: 0
    // The largest share of the full size the text may take: caps side by side pass the least
    // `fitScale` among them, so that one long word does not leave its cap smaller than the rest.
    property real largestScale: 1
    readonly property font shownFont: Theme.fonts.grownBy(cap.font, cap.labelGrowth)

    readonly property string shownText: EmberFormat.upperCased(cap.text)
    readonly property string shownEnd: cap.keptEnd.length > 0 && cap.text.endsWith(cap.keptEnd) && cap.maximumLineCount === 1
                                       ? EmberFormat.upperCased(cap.keptEnd) : ""
    readonly property real endWidth: endMetrics.advanceWidth + capText.font.letterSpacing * cap.shownEnd.length
    readonly property real textRoom: Math.max(0, cap.width - capText.x)
    // How far the full size must shrink for the widest word to fit; the letter spacing stays.
    readonly property real fitScale: {
        fullSize.font; // measured again when the font changes
        if (cap.textRoom <= 0)
            return 1;
        let scale = 1;
        for (const word of cap.shownText.split(/\s+/)) {
            const letters = fullSize.advanceWidth(word);
            const spacing = 0.7 * word.length;
            if (letters > 0 && letters + spacing > cap.textRoom)
                scale = Math.min(scale, Math.max(0, cap.textRoom - spacing - 1) / letters);
        }
        return scale;
    }
    readonly property int leastPixelSize: cap.font.pixelSize > 0 ? Math.min(Math.round(cap.shownFont.pixelSize * 0.7), cap.font.pixelSize)
                                                              : Math.round(cap.shownFont.pixelSize * 0.7)

    // At the full size: the text's own width follows the room it is given.
    implicitWidth: capText.x + Math.ceil(fullText.advanceWidth + 0.7 * cap.shownText.length)
    implicitHeight: topPadding + Math.max(capSymbol.visible ? capSymbol.height : 0, capText.height)

    FontMetrics {
        id: fullSize
        font.family: cap.shownFont.family
        font.pixelSize: cap.shownFont.pixelSize
        font.weight: cap.shownFont.weight
    }
    TextMetrics {
        id: fullText
        font: fullSize.font
        text: cap.shownText
    }
    FontMetrics {
        id: lineMetrics
        font: capText.font
    }
    // The cut at the shown size, letters measured without their spacing, which is added by hand:
    // first how many letters fit, then the cut that leaves room for their spacing too.
    TextMetrics {
        id: endMetrics
        font.family: capText.font.family
        font.pixelSize: capText.font.pixelSize
        font.weight: capText.font.weight
        text: cap.shownEnd
    }
    TextMetrics {
        id: roughCut
        font: endMetrics.font
        text: cap.shownText.slice(0, cap.shownText.length - cap.shownEnd.length)
        elide: Text.ElideRight
        elideWidth: Math.max(0, cap.textRoom - cap.endWidth)
    }
    TextMetrics {
        id: cutStart
        font: endMetrics.font
        text: roughCut.text
        elide: Text.ElideRight
        elideWidth: Math.max(0, cap.textRoom - cap.endWidth - capText.font.letterSpacing * roughCut.elidedText.length - 1)
    }
    Symbol {
        id: capSymbol
        visible: cap.symbol.length > 0
        name: cap.symbol
        size: cap.shownFont.pixelSize
        symbolScale: SymbolScale.Small
        color: cap.color
        // Beside the first line when the text wraps.
        y: cap.topPadding + Math.max(0, (lineMetrics.height - height) / 2)
    }
    Text {
        id: capText
        objectName: "capText"
        x: capSymbol.visible ? capSymbol.width + Theme.spacing.small : 0
        y: cap.topPadding + (capSymbol.visible ? Math.max(0, (capSymbol.height - lineMetrics.height) / 2) : 0)
        width: cap.textRoom
        text: cap.shownEnd.length > 0 ? cutStart.elidedText + cap.shownEnd : cap.shownText
        textFormat: Text.PlainText
        font.family: cap.shownFont.family
        font.pixelSize: Math.max(cap.leastPixelSize, Math.floor(cap.shownFont.pixelSize * Math.min(cap.fitScale, cap.largestScale)))
        font.weight: cap.shownFont.weight
        font.letterSpacing: 0.7
        color: cap.color
        maximumLineCount: cap.maximumLineCount
        wrapMode: cap.maximumLineCount > 1 ? Text.WordWrap : Text.NoWrap
        elide: Text.ElideRight
    }
}
