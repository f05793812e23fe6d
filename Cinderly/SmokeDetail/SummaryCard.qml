import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// The row of large numbers at the top of the column and wide layouts: when to serve and how long
// the plan takes, the live temperatures and time on the smoker, or how a finished smoke went. The
// cells wrap onto further rows when they do not fit.
// The cells are delegates that read the card's values, which this qmllint cannot follow.
// qmllint disable unqualified
Flow {
    id: card

    // SmokeDetailModel's facts: { status, cells }.
    property var facts: ({})
    // "column" or "wide".
    property string layout: "column"

    readonly property real hero: layout === "wide" ? 72 : 54
    readonly property real standard: layout === "wide" ? 32 : 24
    readonly property real plan: layout === "wide" ? 24 : 18

    function seriesColor(series) {
        return series < 0 ? Theme.palette.grill : Theme.palette.seriesColor(series);
    }

    objectName: "summaryCard"
    spacing: 28

    Repeater {
        model: card.facts.cells || []
        delegate: ColumnLayout {
            id: cell
            required property var modelData
            required property int index
            readonly property bool isFacts: modelData.kind === "facts"
            objectName: "summaryCell-" + index
            spacing: Theme.spacing.xxsmall
            Accessible.role: Accessible.StaticText
            Accessible.name: isFacts ? "" : modelData.label + " " + (modelData.value || EmberFormat.spokenDuration(modelData.seconds || 0))

            StatusFacts {
                visible: cell.isFacts
                Layout.maximumWidth: card.width
                values: cell.isFacts ? card.facts.status || ({}) : ({})
                layout: card.layout
            }
            SwatchCap {
                visible: cell.modelData.kind === "device"
                swatchColor: card.seriesColor(cell.modelData.series || 0)
                text: cell.modelData.label
                labelGrowth: Theme.fonts.numeralGrowth
            }
            EmberCap {
                visible: !cell.isFacts && cell.modelData.kind !== "device"
                text: cell.modelData.label
                font: Theme.fonts.fixed(10, Font.DemiBold)
                // A plan's value keeps its size; durations and temperatures are numerals.
                labelGrowth: cell.modelData.kind === "plan" ? 1 : Theme.fonts.numeralGrowth
            }
            EmberDuration {
                visible: cell.modelData.kind === "duration"
                seconds: cell.modelData.seconds || 0
                size: cell.modelData.size === "hero" ? card.hero : card.standard
            }
            EmberNumeral {
                visible: !cell.isFacts && cell.modelData.kind !== "duration"
                text: cell.modelData.value || ""
                font: cell.modelData.kind === "plan" ? Theme.fonts.fixed(card.plan, Font.DemiBold, true)
                      : Theme.fonts.numeral(cell.modelData.size === "hero" ? card.hero : card.standard, Font.DemiBold,
                                            cell.modelData.size === "hero" ? TextStyle.LargeTitle : TextStyle.Title)
                color: cell.modelData.dimmed ? Theme.palette.inkSecondary : Theme.palette.ink
            }
        }
    }
}
