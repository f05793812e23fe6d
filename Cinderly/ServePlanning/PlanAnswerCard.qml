import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem

// When a plan being edited starts and when its food is served, in large numerals, with the
// start's day and about how long it takes, over one outlined lane per phase. The texts come from
// the editor's plan answer.
ColumnLayout {
    id: card

    // The editor's answer: {empty, capText, bigTime, smallLine, serveLabel, laneStart,
    // spokenSummary, lanes: [{name, from, to}]}.
    property var answer: ({})
    readonly property bool empty: answer.empty === undefined || answer.empty

    spacing: Theme.spacing.xsmall
    Accessible.role: Accessible.StaticText
    Accessible.name: answer.spokenSummary || ""

    Text {
        objectName: "planEmpty"
        visible: card.empty
        Layout.fillWidth: true
        text: "Add a phase to see when to start."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.fonts.sized(12)
        color: Theme.palette.inkSecondary
    }
    EmberCap {
        objectName: "planCap"
        visible: !card.empty
        text: card.answer.capText || ""
        color: Theme.palette.inkSecondary
        font: Theme.fonts.fixed(10, Font.DemiBold)
        labelGrowth: Theme.fonts.numeralGrowth
    }
    Flow {
        visible: !card.empty
        Layout.fillWidth: true
        spacing: Theme.spacing.medium
        Text {
            objectName: "planBigTime"
            text: card.answer.bigTime || ""
            textFormat: Text.PlainText
            font: Theme.fonts.numeral(44, Font.DemiBold, TextStyle.LargeTitle)
            color: Theme.palette.ink
        }
        Text {
            objectName: "planSmallLine"
            text: card.answer.smallLine || ""
            textFormat: Text.PlainText
            maximumLineCount: 2
            wrapMode: Text.Wrap
            font: Theme.fonts.sized(12)
            color: Theme.palette.inkSecondary
        }
    }
    PlanLanes {
        visible: !card.empty
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.medium
        lanes: card.answer.lanes || []
        startLabel: card.answer.laneStart || ""
        serveLabel: card.answer.serveLabel || ""
    }
}
