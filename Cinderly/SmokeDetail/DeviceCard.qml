import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// One device of the smoke: its name, kind and state, a detail line and what it does now; a device
// that did not start offers to try again or not to record. Opening the device is the caller's.
// Delegates read the card's inputs, which this qmllint cannot follow into a component.
// qmllint disable unqualified
AbstractButton {
    id: card

    // One of SmokeDetailModel's devices cards.
    required property var values

    signal retry()
    signal dontUse()

    objectName: "deviceCard-" + values.id
    implicitHeight: surface.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: values.accessibleName
    Accessible.description: "Opens " + values.name + "."

    function toneOf(name) {
        switch (name) {
        case "live": return StatusTone.Live;
        case "stale": return StatusTone.Stale;
        case "info": return StatusTone.Info;
        }
        return StatusTone.Neutral;
    }
    function seriesColor(series) {
        const colors = [Theme.palette.seriesRed, Theme.palette.seriesBlue, Theme.palette.seriesYellow, Theme.palette.seriesGreen];
        return series < 0 ? Theme.palette.grill : colors[series % 4];
    }

    background: Item {
        FocusRing {
            shown: card.visualFocus
            ringRadius: Theme.radius.card
        }
    }

    EmberCard {
        id: surface
        objectName: "deviceCardSurface"
        width: card.width
        ColumnLayout {
            spacing: 0
            // At the accessibility sizes the name may wrap and the badge stands under it.
            GridLayout {
                Layout.fillWidth: true
                columns: Theme.accessibilitySize ? 2 : 3
                columnSpacing: Theme.spacing.medium
                rowSpacing: 0
                Symbol {
                    Layout.alignment: Theme.accessibilitySize ? Qt.AlignTop : Qt.AlignVCenter
                    name: card.values.symbol
                    size: deviceName.font.pixelSize
                    color: Theme.palette.ink
                }
                Label {
                    id: deviceName
                    objectName: "deviceName"
                    Layout.fillWidth: true
                    text: card.values.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    wrapMode: Theme.accessibilitySize ? Text.Wrap : Text.NoWrap
                    maximumLineCount: Theme.accessibilitySize ? 3 : 1
                    font: Theme.fonts.rounded(TextStyle.Headline, Font.DemiBold)
                    color: Theme.palette.ink
                }
                StatusBadge {
                    objectName: "deviceBadge"
                    Layout.columnSpan: Theme.accessibilitySize ? 2 : 1
                    Layout.topMargin: Theme.accessibilitySize ? Theme.spacing.xsmall : 0
                    visible: card.values.badgeLabel.length > 0
                    compact: true
                    label: card.values.badgeLabel
                    symbol: card.values.badgeSymbol
                    tone: card.toneOf(card.values.badgeTone)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 3
                spacing: Theme.spacing.medium
                EmberDeviceKey {
                    position: card.values.position
                }
                Label {
                    objectName: "deviceDetail"
                    Layout.fillWidth: true
                    text: card.values.detail
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: Theme.accessibilitySize ? 4 : 1
                    wrapMode: Theme.accessibilitySize ? Text.Wrap : Text.NoWrap
                    font: Theme.fonts.fixed(11)
                    color: Theme.palette.inkSecondary
                }
            }
            Label {
                objectName: "deviceBody"
                visible: text.length > 0 && card.values.readings.length === 0
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing.large
                text: card.values.body
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: card.values.bodyStrong ? Theme.fonts.rounded(TextStyle.Title3, Font.DemiBold) : Theme.fonts.fixed(12)
                color: card.values.bodyStrong ? Theme.palette.ink : Theme.palette.inkSecondary
            }
            Flow {
                visible: card.values.readings.length > 0
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing.large
                spacing: 22
                Repeater {
                    model: card.values.readings
                    delegate: ColumnLayout {
                        id: reading
                        required property var modelData
                        spacing: Theme.spacing.xxsmall
                        RowLayout {
                            spacing: 5
                            Rectangle {
                                implicitWidth: 12
                                implicitHeight: 3
                                radius: 1.5
                                color: card.seriesColor(reading.modelData.series)
                            }
                            EmberCap {
                                text: reading.modelData.label
                                font: Theme.fonts.fixed(10.5, Font.DemiBold)
                                labelGrowth: Theme.fonts.numeralGrowth
                            }
                        }
                        EmberNumeral {
                            text: reading.modelData.value
                            font: Theme.fonts.numeral(26, Font.DemiBold, TextStyle.Title2)
                            color: card.values.dimmed ? Theme.palette.inkSecondary : Theme.palette.ink
                        }
                    }
                }
            }
            // Where the card is too narrow for both on a line, they narrow alike and wrap their titles,
            // both as high as the taller. The layout rounds widths down to whole pixels, which would
            // cut a title a fraction short of its width.
            RowLayout {
                objectName: "deviceFailureButtons"
                visible: card.values.canRetry === true
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing.medium
                spacing: Theme.spacing.medium
                Button {
                    objectName: "deviceRetry"
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    Layout.fillHeight: true
                    text: "Try Again"
                    Look.variant: Look.EmberPrimary
                    onClicked: card.retry()
                }
                Button {
                    objectName: "deviceDontUse"
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    Layout.fillHeight: true
                    text: "Don't Use"
                    Look.variant: Look.EmberFill
                    onClicked: card.dontUse()
                }
            }
        }
    }
    // That the card opens its device; at the accessibility sizes the card has no room to spare.
    Symbol {
        objectName: "deviceChevron"
        visible: !Theme.accessibilitySize
        anchors.right: surface.right
        anchors.rightMargin: surface.rightPadding
        anchors.bottom: surface.bottom
        anchors.bottomMargin: surface.bottomPadding
        name: "chevron.right"
        size: Theme.fonts.pixelSize(TextStyle.Footnote)
        font.weight: Font.DemiBold
        color: Theme.palette.inkTertiary
    }
}
