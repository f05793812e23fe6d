import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A row of a list or a pop-up list: its text on a rounded fill while under the pointer, pressed
// or highlighted. A row on its own (a settings row that opens a pane) is a stop of Tab; the rows of
// a list view are reached with the arrow keys in their list, as the desktop's are, and a list that
// Tab stops at shows the ring on its current row.
T.ItemDelegate {
    id: control

    readonly property bool currentOfFocusedList: ListView.view !== null && ListView.view.activeFocusOnTab
                                                 && ListView.view.activeFocus && ListView.isCurrentItem

    focusPolicy: ListView.view ? Qt.NoFocus : Qt.StrongFocus
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)

    padding: Theme.spacing.small
    leftPadding: Theme.spacing.large
    rightPadding: Theme.spacing.large
    spacing: Theme.spacing.medium
    font.family: Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Body)
    hoverEnabled: true
    opacity: enabled ? 1 : 0.4

    contentItem: EmberLabelStyle {
        title: control.text
        symbol: control.icon.name
        font: control.font
        color: Theme.palette.ink
        horizontalAlignment: Text.AlignLeft
        availableWidth: control.availableWidth
    }

    background: RoundedShape {
        implicitHeight: Theme.controlHeight.large
        radius: Theme.radius.small
        color: control.down || control.highlighted || control.hovered ? Theme.palette.pressedFill : "transparent"

        FocusRing {
            shown: control.visualFocus || control.currentOfFocusedList
            inside: true
            ringRadius: Theme.radius.small
        }
    }
}
