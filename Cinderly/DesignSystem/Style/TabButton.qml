import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A segment of a tab bar: its title centred on one line, on the accent fill when it is the current
// one. (A picker whose titles may wrap, and stack at the largest text sizes, is WorkspaceSegments.)
T.TabButton {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.controlHeight.standard, implicitContentHeight + topPadding + bottomPadding)

    leftPadding: Theme.spacing.medium
    rightPadding: Theme.spacing.medium
    topPadding: Theme.spacing.small
    bottomPadding: Theme.spacing.small
    font.family: Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Subheadline)
    font.weight: Font.DemiBold
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.4

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.checked ? Theme.palette.onAccent : Theme.palette.inkSecondary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: RoundedShape {
        objectName: "segmentShape"
        radius: Theme.radius.field
        color: control.checked ? Theme.palette.accent : "transparent"

        FocusRing {
            shown: control.visualFocus
            ringRadius: Theme.radius.field
        }
    }
}
