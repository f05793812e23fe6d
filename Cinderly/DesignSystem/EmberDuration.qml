import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A duration in numeral type: hours and minutes with small unit words.
Row {
    id: duration

    property real seconds: 0
    // The base size of the numerals.
    property real size: 20
    property color color: Theme.palette.ink

    readonly property var parts: EmberFormat.durationParts(seconds, size)
    readonly property font numeralFont: Theme.fonts.numeral(size, Font.DemiBold, TextStyle.LargeTitle)
    readonly property font unitFont: Theme.fonts.fixed(parts.unitSize, Font.DemiBold, true)

    spacing: parts.spacing

    Accessible.role: Accessible.StaticText
    Accessible.name: EmberFormat.spokenDuration(seconds)

    Text {
        id: hoursNumber
        objectName: "hoursNumber"
        visible: duration.parts.showsHours
        text: duration.parts.hours
        textFormat: Text.PlainText
        font: duration.numeralFont
        color: duration.color
        Accessible.ignored: true
    }
    Text {
        objectName: "hoursUnit"
        visible: duration.parts.showsHours
        text: "h"
        textFormat: Text.PlainText
        font: duration.unitFont
        color: Theme.palette.inkSecondary
        rightPadding: duration.parts.hoursPadding
        anchors.baseline: hoursNumber.baseline
        Accessible.ignored: true
    }
    Text {
        id: minutesNumber
        objectName: "minutesNumber"
        visible: duration.parts.showsMinutes
        text: duration.parts.minutes
        textFormat: Text.PlainText
        font: duration.numeralFont
        color: duration.color
        Accessible.ignored: true
    }
    Text {
        objectName: "minutesUnit"
        visible: duration.parts.showsMinutes
        text: "min"
        textFormat: Text.PlainText
        font: duration.unitFont
        color: Theme.palette.inkSecondary
        anchors.baseline: minutesNumber.baseline
        Accessible.ignored: true
    }
}
