import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// A text that shows a changing number, in numeral type (its placeholder "—" drawn as a read-out's
// dash): a new value rolls in from the direction of the change (from below when there is no number
// to compare). With reduce motion on, the text just changes.
Item {
    id: transition

    property string text
    // The number shown, or null.
    property var value: null
    property font font: Theme.fonts.emberNumeral
    property color color: Theme.palette.ink

    readonly property bool animating: roll.running
    property string lastText
    property var lastValue: null

    implicitWidth: current.implicitWidth
    implicitHeight: current.implicitHeight
    clip: roll.running

    Component.onCompleted: {
        lastText = text
        lastValue = value
    }
    onTextChanged: {
        const oldText = lastText
        const oldValue = lastValue
        lastText = text
        lastValue = value
        if (Theme.reduceMotion)
            return
        const unknown = v => v === null || v === undefined
        const rising = unknown(value) || unknown(oldValue) || Number(value) >= Number(oldValue)
        previous.text = oldText
        roll.distance = rising ? height : -height
        roll.restart()
    }

    EmberNumeral {
        id: current
        objectName: "numericText"
        text: transition.text
        font: transition.font
        color: transition.color
    }
    EmberNumeral {
        id: previous
        visible: roll.running
        font: transition.font
        color: transition.color
        Accessible.ignored: true
    }
    ParallelAnimation {
        id: roll

        property real distance: 0

        NumberAnimation { target: current; property: "y"; from: roll.distance; to: 0; duration: 250; easing.type: Easing.OutCubic }
        NumberAnimation { target: previous; property: "y"; from: 0; to: -roll.distance; duration: 250; easing.type: Easing.OutCubic }
        NumberAnimation { target: previous; property: "opacity"; from: 1; to: 0; duration: 250 }
    }
}
