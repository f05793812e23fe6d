import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// Twelve cards of different heights, four to a row: what a dashboard shows, and the page the card
// shadow's benchmark draws.
ColumnLayout {
    id: page

    spacing: Theme.spacing.large

    readonly property var smokes: [
        { name: "Brisket", notes: "On at six, wrapped at 165°." },
        { name: "Pork shoulder", notes: "Stalled at 158° for three hours; the bark is dark and firm, the rub held." },
        { name: "Ribs", notes: "" },
        { name: "Turkey", notes: "Spatchcocked, brined overnight, pecan and cherry." },
        { name: "Salmon", notes: "Cold smoke for two hours, then a low heat to finish. Alder chips, a light brown-sugar cure and a glaze of maple in the last twenty minutes." },
        { name: "Chuck roast", notes: "Poor man's brisket." },
        { name: "Chicken wings", notes: "Crisped at 400° for the last fifteen minutes." },
        { name: "Sausages", notes: "" },
        { name: "Lamb shoulder", notes: "Rested in butcher paper; pulled easily by the bone." },
        { name: "Beef ribs", notes: "Three bones, salt and pepper only. Probe tender at 203°, held in the oven at 150° until dinner." },
        { name: "Pulled pork", notes: "For the reunion." },
        { name: "Tri-tip", notes: "Reverse seared." }
    ]

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Cards" }
    GridLayout {
        Layout.fillWidth: true
        columns: Theme.accessibilitySize ? 2 : 4
        columnSpacing: Theme.spacing.xxlarge
        rowSpacing: Theme.spacing.xxlarge

        LayoutRepeater {
            model: page.smokes

            EmberCard {
                id: card

                required property var modelData
                required property int index

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop

                ColumnLayout {
                    spacing: Theme.spacing.medium

                    EmberCap { text: "Smoke " + (card.index + 1); symbol: "flame" }
                    EmberHeading { Layout.fillWidth: true; title: card.modelData.name }
                    StyledText {
                        Layout.fillWidth: true
                        visible: card.modelData.notes.length > 0
                        text: card.modelData.notes
                        textStyle: TextStyle.Subheadline
                        color: Theme.palette.inkSecondary
                        wrapMode: Text.Wrap
                    }
                    Button {
                        Layout.fillWidth: true
                        text: "Open"
                        Look.variant: Look.EmberFill
                    }
                }
            }
        }
    }
}
