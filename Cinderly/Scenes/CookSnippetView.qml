import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Scenes

// The card beside the check-a-smoke answer: the state, the grill with its setpoint, and up to two
// probes with their targets. CookSnippet chooses every text and tone; the two columns line up on
// their first lines' baselines.
RowLayout {
    id: card

    property cookSnippet snippet

    objectName: "cookSnippet"
    spacing: Theme.spacing.xxxlarge

    ColumnLayout {
        Layout.alignment: Qt.AlignLeft | Qt.AlignBaseline
        baselineOffset: stateLabel.y + stateLabel.baselineOffset
        spacing: Theme.spacing.xxsmall

        Row {
            id: stateLabel

            objectName: "snippetState"
            baselineOffset: stateTitle.y + stateTitle.baselineOffset
            spacing: Theme.spacing.xsmall
            Accessible.role: Accessible.StaticText
            Accessible.name: card.snippet.state.label

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: card.snippet.state.symbol
                size: stateTitle.font.pixelSize
                symbolScale: SymbolScale.Small
                color: stateTitle.color
            }
            StyledText {
                id: stateTitle

                objectName: "snippetStateTitle"
                text: card.snippet.state.label
                textStyle: TextStyle.Caption
                weight: Font.DemiBold
                color: Theme.palette.toneForeground(card.snippet.state.tone)
            }
        }
        EmberNumeral {
            objectName: "snippetGrill"
            text: card.snippet.grillText
            font: Theme.fonts.numeral(40, Font.DemiBold, TextStyle.LargeTitle)
            color: card.snippet.dimmed ? Theme.palette.inkSecondary : Theme.palette.grill
        }
        StyledText {
            objectName: "snippetSetpoint"
            text: card.snippet.setpointText
            textStyle: TextStyle.Callout
            color: Theme.palette.inkSecondary
        }
    }

    ColumnLayout {
        id: probes

        Layout.alignment: Qt.AlignLeft | Qt.AlignBaseline
        visible: probeRows.count > 0
        baselineOffset: probeRows.count > 0 ? probeRows.itemAt(0).baselineOffset : 0
        spacing: Theme.spacing.small

        LayoutRepeater {
            id: probeRows

            model: card.snippet.probes
            delegate: RowLayout {
                id: row

                required property cookSnippetProbe modelData
                required property int index

                objectName: "snippetProbe" + index
                baselineOffset: probeValue.y + probeValue.baselineOffset
                spacing: Theme.spacing.small

                Rectangle {
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: Theme.spacing.medium
                    implicitHeight: Theme.spacing.medium
                    radius: width / 2
                    color: Theme.palette.seriesColor(row.modelData.series)
                }
                StyledText {
                    objectName: "probeName"
                    Layout.alignment: Qt.AlignVCenter
                    text: row.modelData.name
                    textStyle: TextStyle.Caption
                    color: Theme.palette.inkSecondary
                }
                StyledText {
                    id: probeValue

                    objectName: "probeValue"
                    Layout.alignment: Qt.AlignVCenter
                    text: row.modelData.valueText
                    textStyle: TextStyle.Title3
                    weight: Font.DemiBold
                    rounded: true
                }
                StyledText {
                    objectName: "probeTarget"
                    Layout.alignment: Qt.AlignVCenter
                    visible: row.modelData.targetText !== ""
                    text: row.modelData.targetText
                    textStyle: TextStyle.Caption
                    color: Theme.palette.inkSecondary
                }
            }
        }
    }
}
