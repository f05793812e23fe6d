import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Cinderly.DesignSystem

// The filled accent button of a screen's or a sheet's main action.
T.Button {
    id: control

    property bool fullWidth: false
    // The least height at the standard text size; it grows with the text up to one and a half times.
    property real minimumHeight: 28
    property string symbol

    readonly property real typeFactor: Theme.fonts.scaled(1, TextStyle.Body)
    readonly property real heightFactor: typeFactor <= 1 ? 1 : Math.min(typeFactor, 1.5)
    readonly property real oneLineWidth: oneLine.implicitWidth + leftPadding + rightPadding
    // At accessibility sizes the label wraps, centred, only when its one line does not fit.
    readonly property bool wraps: Theme.accessibilitySize && width < oneLineWidth - 0.5

    Layout.fillWidth: fullWidth
    horizontalPadding: fullWidth ? 20 : 16
    verticalPadding: wraps ? 10 : 0
    implicitWidth: oneLineWidth
    implicitHeight: Math.max(minimumHeight * heightFactor, label.implicitHeight + topPadding + bottomPadding)
    font: Theme.fonts.emberButton
    focusPolicy: Qt.StrongFocus
    containmentMask: shape
    opacity: !enabled ? 0.4 : (down ? 0.82 : 1)
    scale: down ? 0.98 : 1
    Accessible.name: text

    Behavior on opacity {
        enabled: !Theme.reduceMotion
        NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
    }
    Behavior on scale {
        enabled: !Theme.reduceMotion
        NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
    }

    // Measures the label on one line, whatever the button shows.
    EmberLabelStyle {
        id: oneLine
        visible: false
        title: control.text
        symbol: control.symbol
        font: control.font
    }

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight

        EmberLabelStyle {
            id: label
            anchors.centerIn: parent
            title: control.text
            symbol: control.symbol
            font: control.font
            color: Theme.palette.onAccent
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: control.wraps ? 100 : 1
            minimumScale: control.wraps ? 1 : 0.8
            availableWidth: control.availableWidth
        }
    }
    background: RoundedShape {
        id: shape
        objectName: "buttonShape"
        radius: 11
        color: Theme.palette.accent

        FocusRing {
            shown: control.visualFocus
            ringRadius: 11
        }
    }
}
