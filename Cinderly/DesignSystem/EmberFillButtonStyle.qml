import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Cinderly.DesignSystem

// The quiet tinted button of secondary actions.
T.Button {
    id: control

    property bool fullWidth: false
    // The least height; it does not grow with the text.
    property real minimumHeight: 28
    property string symbol

    readonly property real oneLineWidth: oneLine.implicitWidth + leftPadding + rightPadding
    // At accessibility sizes the label wraps, at the leading edge, only when its one line does not fit.
    readonly property bool wraps: Theme.accessibilitySize && width < oneLineWidth - 0.5

    Layout.fillWidth: fullWidth
    horizontalPadding: 14
    verticalPadding: wraps ? 8 : 0
    implicitWidth: oneLineWidth
    implicitHeight: Math.max(minimumHeight, label.implicitHeight + topPadding + bottomPadding)
    font: Theme.fonts.emberButton
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.4
    Accessible.name: text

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
            anchors.verticalCenter: parent.verticalCenter
            x: control.wraps ? 0 : Math.max(0, (parent.width - width) / 2)
            title: control.text
            symbol: control.symbol
            font: control.font
            color: Theme.palette.ink
            horizontalAlignment: control.wraps ? Text.AlignLeft : Text.AlignHCenter
            maximumLineCount: control.wraps ? 100 : 1
            availableWidth: control.availableWidth
        }
    }
    background: RoundedShape {
        objectName: "buttonShape"
        radius: 11
        color: control.down ? Theme.palette.pressedFill : Theme.palette.subtleFill

        FocusRing {
            shown: control.visualFocus
            ringRadius: 11
        }
    }
}
