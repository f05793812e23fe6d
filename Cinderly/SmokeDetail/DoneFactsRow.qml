import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// A finished smoke's stall, wrap, pull and rest, wrapping onto further rows.
Flow {
    id: row

    // SmokeDetailModel's facts.done: [{ label, value }].
    property var facts: []

    objectName: "doneFacts"
    visible: facts.length > 0
    spacing: 0

    Repeater {
        model: row.facts
        delegate: ColumnLayout {
            id: fact
            required property var modelData
            width: Math.max(82, implicitWidth + Theme.spacing.large)
            spacing: Theme.spacing.xxsmall
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.label + " " + modelData.value
            EmberCap {
                text: fact.modelData.label
                font: Theme.fonts.fixed(10, Font.DemiBold)
                labelGrowth: Theme.fonts.numeralGrowth
            }
            EmberNumeral {
                text: fact.modelData.value
                font: Theme.fonts.numeral(22, Font.DemiBold, TextStyle.Title2)
                color: Theme.palette.ink
            }
        }
    }
}
