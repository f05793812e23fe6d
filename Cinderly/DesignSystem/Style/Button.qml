import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Cinderly.Theme

// Buttons. Without a variant, the Workspace button: plain, `highlighted` for the main action of a
// view, a symbol alone with `display: AbstractButton.IconOnly`; the destructive role of a dialog's
// button box (set on any button) makes it destructive, and `Look.destructive` gives a standard
// button the alarm colour. `Look.variant` picks the Ember primary or
// fill button, or a card that acts as a button (its content item brings the card's layout).
// `icon.name` is a symbol's name; `Look.minimumHeight` is an Ember button's least height.
T.Button {
    id: control

    readonly property int variant: Look.variant
    readonly property bool emberPrimary: variant === Look.EmberPrimary
    readonly property bool emberFill: variant === Look.EmberFill
    readonly property bool ember: emberPrimary || emberFill
    readonly property bool card: variant === Look.Card
    readonly property bool workspace: !ember && !card
    readonly property bool destructive: workspace && T.DialogButtonBox.buttonRole === T.Dialog.DestructiveRole
    readonly property bool primary: workspace && !destructive && highlighted
    readonly property bool iconOnly: display === T.AbstractButton.IconOnly && icon.name.length > 0

    readonly property color foreground: emberPrimary || primary ? Theme.palette.onAccent
                                        : destructive ? Theme.palette.onAlarm
                                        : Look.destructive ? Theme.palette.alarm : Theme.palette.ink
    // An Ember button's least height grows with the body text up to one and a half times: its label
    // grows too, and would otherwise fill the button edge to edge.
    readonly property real typeFactor: Theme.fonts.scaled(1, TextStyle.Body)
    readonly property real heightFactor: ember && typeFactor > 1 ? Math.min(typeFactor, 1.5) : 1
    readonly property real leastHeight: card ? 0
                                        : ember ? (Look.minimumHeight >= 0 ? Look.minimumHeight : Theme.controlHeight.small) * heightFactor
                                        : Theme.controlHeight.standard
    readonly property real oneLineWidth: oneLine.implicitWidth + leftPadding + rightPadding
    // At accessibility sizes an Ember button's label wraps, only when its one line does not fit.
    readonly property bool wraps: ember && Theme.accessibilitySize && width < oneLineWidth - 0.5

    // A card keeps the padding its instance gives it.
    horizontalPadding: card ? padding
                       : iconOnly ? 0
                       : emberPrimary ? (Layout.fillWidth ? Theme.spacing.card : Theme.spacing.xxlarge)
                       : emberFill ? Theme.spacing.xlarge : Theme.spacing.xxlarge
    verticalPadding: card ? padding : wraps ? (emberPrimary ? Theme.spacing.regular : Theme.spacing.medium) : 0
    implicitWidth: card ? implicitContentWidth : oneLineWidth
    implicitHeight: Math.max(leastHeight, implicitContentHeight + topPadding + bottomPadding)
    // The Ember font's size at the standard text size, grown with the user's.
    font.family: ember ? Theme.fonts.emberButton.family : Theme.fonts.family
    font.pixelSize: ember ? Theme.fonts.grown(Theme.fonts.emberButton).pixelSize : Theme.fonts.pixelSize(TextStyle.Subheadline)
    font.weight: Font.DemiBold
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    // The rounded shape takes the clicks; a fill button takes them in its corners too.
    containmentMask: emberFill ? null : shape
    opacity: !enabled ? 0.4 : !down ? 1 : emberPrimary ? 0.82 : card ? 0.8 : emberFill ? 1 : 0.75
    scale: emberPrimary && down ? 0.98 : 1
    Accessible.name: text.length > 0 ? text : icon.name

    Behavior on opacity {
        enabled: control.emberPrimary && !Theme.reduceMotion
        NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
    }
    Behavior on scale {
        enabled: control.emberPrimary && !Theme.reduceMotion
        NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
    }

    // Measures the label on one line, whatever the button shows. Drawn see-through rather than
    // hidden: a hidden row lays itself out no more, so a symbol given later would not widen it.
    EmberLabelStyle {
        id: oneLine
        opacity: 0
        Accessible.ignored: true
        title: control.iconOnly ? "" : control.text
        symbol: control.icon.name
        font: control.font
    }

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight

        EmberLabelStyle {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            // A wrapping fill button keeps its lines at the leading edge.
            x: control.wraps && control.emberFill ? 0 : Math.max(0, (parent.width - width) / 2)
            title: control.iconOnly ? "" : control.text
            symbol: control.icon.name
            font: control.font
            color: control.foreground
            horizontalAlignment: control.wraps && control.emberFill ? Text.AlignLeft : Text.AlignHCenter
            maximumLineCount: control.wraps ? 100 : 1
            // Only the primary Ember button shrinks a long label to fit its line.
            minimumScale: control.emberPrimary && !control.wraps ? 0.8 : 1
            availableWidth: control.availableWidth
        }
    }
    background: RoundedShape {
        id: shape
        objectName: "buttonShape"
        implicitHeight: control.leastHeight
        radius: control.card ? Theme.radius.card : Theme.radius.button
        color: control.card ? Theme.palette.cardSurface
               : control.emberPrimary || control.primary ? Theme.palette.accent
               : control.destructive ? Theme.palette.alarm
               : control.emberFill ? (control.down ? Theme.palette.pressedFill : Theme.palette.subtleFill)
               : control.flat && !control.hovered && !control.down ? "transparent"
               : control.hovered || control.down ? Theme.palette.pressedFill : Theme.palette.subtleFill
        strokeWidth: control.ember ? 0 : 1
        // A flat button at rest is its label alone: no fill and no outline.
        strokeColor: control.hovered ? Theme.palette.withOpacity(Theme.palette.inkSecondary, control.card ? 0.6 : 0.5)
                     : control.flat && !control.down && control.workspace ? "transparent"
                     : Theme.palette.cardStroke

        FocusRing {
            shown: control.visualFocus
            ringRadius: shape.radius
        }
    }
}
