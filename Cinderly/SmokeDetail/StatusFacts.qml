import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// The facts that matter most for the smoke's state: when a planned smoke starts, a running smoke's
// live temperatures or time left, how long a finished smoke took.
// The forms are components that read the block's values, which this qmllint cannot follow.
// qmllint disable unqualified
Item {
    id: facts

    // SmokeDetailModel's facts.status (see SmokeFacts.h).
    property var values: ({})
    // "phone", "column" or "wide".
    property string layout: "phone"

    readonly property real hero: layout === "wide" ? 72 : 54
    readonly property real standard: layout === "wide" ? 32 : 24
    readonly property font capFont: Theme.fonts.fixed(10, Font.DemiBold)

    function seriesColor(series) {
        return series < 0 ? Theme.palette.grill : Theme.palette.seriesColor(series);
    }

    objectName: "statusFacts"
    implicitWidth: shown.implicitWidth
    implicitHeight: shown.implicitHeight

    Loader {
        id: shown
        width: parent.width
        sourceComponent: facts.values.kind === "start" ? start
                         : facts.values.kind === "live" ? live
                         : facts.values.kind === "duration" ? duration
                         : facts.values.kind === "took" ? took : plain
    }

    Component {
        id: plain
        Label {
            objectName: "factsText"
            text: facts.values.text || ""
            textFormat: Text.PlainText
            font: Theme.fonts.fixed(15, Font.Bold, true)
            color: Theme.palette.ink
        }
    }
    Component {
        id: start
        Flow {
            spacing: 14
            Accessible.role: Accessible.StaticText
            Accessible.name: (facts.values.cap || "") + " " + (facts.values.time || "") + ", " + (facts.values.date || "")
            ColumnLayout {
                spacing: Theme.spacing.xsmall
                EmberCap {
                    text: facts.values.cap || ""
                    font: facts.capFont
                    labelGrowth: Theme.fonts.numeralGrowth
                }
                Label {
                    objectName: "factsStartTime"
                    text: facts.values.time || ""
                    textFormat: Text.PlainText
                    font: Theme.fonts.numeral(facts.hero, Font.DemiBold, TextStyle.LargeTitle)
                    color: Theme.palette.ink
                }
            }
            ColumnLayout {
                spacing: Theme.spacing.xxsmall
                Label {
                    text: facts.values.date || ""
                    textFormat: Text.PlainText
                    font: Theme.fonts.fixed(13, Font.DemiBold)
                    color: Theme.palette.ink
                }
                Label {
                    objectName: "factsCountdown"
                    visible: text.length > 0
                    text: facts.values.countdown || ""
                    textFormat: Text.PlainText
                    font: Theme.fonts.fixed(12)
                    color: Theme.palette.inkSecondary
                }
            }
        }
    }
    Component {
        id: duration
        ColumnLayout {
            spacing: Theme.spacing.xsmall
            EmberCap {
                text: facts.values.cap || ""
                font: facts.capFont
                labelGrowth: Theme.fonts.numeralGrowth
            }
            EmberDuration {
                seconds: facts.values.seconds || 0
                size: facts.hero
            }
        }
    }
    Component {
        id: took
        Flow {
            spacing: Theme.spacing.medium
            ColumnLayout {
                spacing: Theme.spacing.xsmall
                EmberCap {
                    text: "Took"
                    font: facts.capFont
                    labelGrowth: Theme.fonts.numeralGrowth
                }
                EmberDuration {
                    objectName: "factsTook"
                    seconds: facts.values.seconds || 0
                    size: facts.hero
                }
            }
            ColumnLayout {
                spacing: Theme.spacing.xxsmall
                Label {
                    objectName: "factsAgainstPlan"
                    visible: text.length > 0
                    text: facts.values.againstPlan || ""
                    textFormat: Text.PlainText
                    font: Theme.fonts.fixed(13, Font.DemiBold)
                    color: Theme.palette.ink
                }
                Label {
                    text: facts.values.servedAt || ""
                    textFormat: Text.PlainText
                    font: Theme.fonts.fixed(12)
                    color: Theme.palette.inkSecondary
                }
            }
        }
    }
    Component {
        id: live
        Flow {
            objectName: "liveTemperatures"
            spacing: facts.layout === "phone" ? 18 : 24
            Accessible.role: Accessible.StaticText
            Accessible.name: facts.values.accessibleName || ""
            ColumnLayout {
                spacing: Theme.spacing.xxsmall
                SwatchCap {
                    swatchColor: facts.seriesColor(0)
                    text: facts.values.primary ? facts.values.primary.label : ""
                    labelGrowth: Theme.fonts.numeralGrowth
                }
                EmberNumeral {
                    objectName: "livePrimary"
                    text: facts.values.primary ? facts.values.primary.value : ""
                    font: Theme.fonts.numeral(facts.hero, Font.DemiBold, TextStyle.LargeTitle)
                    color: facts.values.dimmed ? Theme.palette.inkSecondary : Theme.palette.ink
                }
            }
            Repeater {
                model: facts.values.readings || []
                delegate: ColumnLayout {
                    id: reading
                    required property var modelData
                    spacing: Theme.spacing.xxsmall
                    SwatchCap {
                        swatchColor: facts.seriesColor(reading.modelData.series)
                        text: reading.modelData.label
                        labelGrowth: Theme.fonts.numeralGrowth
                    }
                    EmberNumeral {
                        text: reading.modelData.value
                        font: Theme.fonts.numeral(facts.standard, Font.DemiBold, TextStyle.Title)
                        color: facts.values.dimmed ? Theme.palette.inkSecondary : Theme.palette.ink
                    }
                }
            }
        }
    }
}
