import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// A row that shows a choice (its title above the chosen value, with a symbol) and opens the list
// of options when there is anything else to choose.
AbstractButton {
    id: field

    property string title
    property string value
    property string symbol
    property bool interactive: true

    objectName: "device-choice-" + title
    enabled: interactive
    implicitHeight: Math.max(content.implicitHeight + 2 * Theme.spacing.large, Theme.iconBox.control + Theme.spacing.xxlarge)
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: value

    background: Item {
        FocusRing {
            shown: field.visualFocus
            inside: true
            ringRadius: Theme.radius.small
        }
    }
    contentItem: RowLayout {
        id: content
        spacing: Theme.spacing.large
        Symbol {
            Layout.preferredWidth: Theme.iconBox.tile
            name: field.symbol
            size: valueText.font.pixelSize
            color: Theme.palette.inkSecondary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.xsmall
            Text {
                text: field.title
                textFormat: Text.PlainText
                font: Theme.fonts.sized(11)
                color: Theme.palette.inkSecondary
            }
            Text {
                id: valueText
                objectName: "choiceValue"
                Layout.fillWidth: true
                text: field.value
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.fonts.sized(13, Font.Medium)
                color: Theme.palette.ink
            }
        }
        Symbol {
            size: Theme.fonts.sized(13).pixelSize
            visible: field.interactive
            name: "chevron.right"
            color: Theme.palette.inkTertiary
        }
    }
}
