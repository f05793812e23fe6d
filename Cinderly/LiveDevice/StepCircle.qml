import QtQuick
import QtQuick.Controls

// A round step button: a click steps by 1; a press held 0.4 seconds steps by 5 when it ends, and
// then no click follows.
RoundButton {
    id: circle

    property string symbol
    signal step(int by)

    property bool held: false

    icon.name: symbol
    display: AbstractButton.IconOnly
    Accessible.name: text
    onPressed: { held = false; holdTimer.restart() }
    onCanceled: holdTimer.stop()
    onReleased: {
        holdTimer.stop()
        if (held)
            circle.step(5)
    }
    onClicked: if (!held) circle.step(1)

    Timer {
        id: holdTimer
        interval: 400
        onTriggered: circle.held = true
    }
}
