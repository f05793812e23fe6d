import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// One line of the legend as a button: its mark, name and current value; a click hides the line on
// the chart or shows it again. A hidden line stays in place, dimmed and struck through.
AbstractButton {
    id: button

    required property string name
    required property string valueText
    required property bool hidden
    required property int device
    required property bool grill
    required property int probe
    required property bool swatch
    required property string accessibleLabel
    required property string accessibleValue
    required property string accessibleHint

    readonly property color lineColor: grill ? Theme.palette.grill : Theme.palette.seriesColor(probe)
    readonly property font nameFont: Theme.fonts.fixed(12)

    leftPadding: Theme.spacing.regular
    rightPadding: Theme.spacing.regular
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(Theme.controlHeight.large, implicitContentHeight)
    hoverEnabled: true

    Accessible.role: Accessible.CheckBox
    Accessible.name: accessibleLabel
    Accessible.description: accessibleValue + ". " + accessibleHint
    Accessible.checkable: true
    Accessible.checked: !hidden

    background: Item {
        RoundedShape {
            anchors.fill: parent
            radius: Theme.radius.medium
            color: Theme.palette.subtleFill
            opacity: button.hidden ? 0.5 : 1
        }
        // Whole even on a hidden line, which only dims.
        FocusRing {
            shown: button.visualFocus
            ringRadius: Theme.radius.medium
        }
    }
    contentItem: RowLayout {
        spacing: Theme.spacing.small
        opacity: button.hidden ? 0.5 : 1

        EmberSwatch {
            visible: button.swatch
            color: button.lineColor
            swatchWidth: 14
        }
        EmberDeviceKey {
            visible: !button.swatch
            position: button.device
            color: button.lineColor
        }
        Text {
            objectName: "legendName"
            Layout.maximumWidth: 220
            text: button.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: button.nameFont.family
            font.pixelSize: button.nameFont.pixelSize
            font.strikeout: button.hidden
            color: Theme.palette.ink
        }
        Text {
            objectName: "legendValue"
            text: button.valueText
            textFormat: Text.PlainText
            font: Theme.fonts.fixed(12, Font.Normal, true)
            color: Theme.palette.inkSecondary
        }
    }
}
