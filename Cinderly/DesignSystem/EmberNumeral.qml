import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A number set in a numeral font. Its placeholder "—", a value not known yet, is drawn as the short,
// thin dash of a read-out, at the height the glyph would have: in the numeral font at its large
// sizes the glyph is a long heavy bar that reads as a redaction. The text stays "—", read as such,
// and the numeral keeps its size, so nothing around it moves when the value comes.
Item {
    id: numeral

    property string text
    property font font: Theme.fonts.emberNumeral
    property color color: Theme.palette.ink
    property int horizontalAlignment: Text.AlignLeft
    // Passed to the text: a number narrower than its box may shrink to fit it.
    property int fontSizeMode: Text.FixedSize
    property int minimumPixelSize: 12

    readonly property bool waiting: text === "\u2014"
    readonly property font dashFont: Theme.fonts.placeholderDash(numeral.font)
    readonly property bool drawsDash: waiting && dashFont.pixelSize < font.pixelSize

    implicitWidth: shown.implicitWidth
    implicitHeight: shown.implicitHeight
    baselineOffset: shown.baselineOffset

    Text {
        id: shown
        objectName: "numeralText"
        width: numeral.width
        height: numeral.height
        text: numeral.text
        textFormat: Text.PlainText
        font: numeral.font
        color: numeral.drawsDash ? "transparent" : numeral.color
        horizontalAlignment: numeral.horizontalAlignment
        fontSizeMode: numeral.fontSizeMode
        minimumPixelSize: numeral.minimumPixelSize
        maximumLineCount: 1
    }
    FontMetrics {
        id: numeralMetrics
        font: numeral.font
    }
    FontMetrics {
        id: dashMetrics
        font: numeral.dashFont
    }
    Text {
        id: dash
        objectName: "numeralDash"
        visible: numeral.drawsDash
        x: numeral.horizontalAlignment === Text.AlignHCenter ? (numeral.width - width) / 2
           : numeral.horizontalAlignment === Text.AlignRight ? numeral.width - width : 0
        // Its stroke where the large glyph's would be.
        y: shown.baselineOffset - numeralMetrics.strikeOutPosition + dashMetrics.strikeOutPosition - baselineOffset
        text: "\u2014"
        textFormat: Text.PlainText
        font: numeral.dashFont
        color: numeral.color
        Accessible.ignored: true
    }
}
