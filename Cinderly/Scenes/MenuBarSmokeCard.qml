import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Charts

// The smoke the tray follows, with its live numbers: title and state, the grill's alarm, the lead
// temperature with its arrival, a two-hour curve and the other temperatures, or the time left in
// the phase; the setpoint row, quick marks and the store's latest message. The texts come from
// MenuBarPanelModel's card.
ColumnLayout {
    id: card

    required property var values
    readonly property bool hasCook: values.hasCook === true

    signal openSmoke(string smokeID)
    signal step(int steps)
    signal mark(string preset)

    spacing: 0

    AbstractButton {
        id: cardTitle
        objectName: "cardTitle"
        Layout.fillWidth: true
        leftPadding: Theme.spacing.xsmall
        rightPadding: Theme.spacing.xsmall
        text: card.values.title
        Accessible.name: card.values.title
        Accessible.description: card.values.hint
        onClicked: card.openSmoke(card.values.smokeID)

        background: Item {
            FocusRing {
                shown: cardTitle.visualFocus
                inside: true
                ringRadius: Theme.radius.medium
            }
        }
        contentItem: ColumnLayout {
            spacing: Theme.spacing.xxsmall

            RowLayout {
                spacing: Theme.spacing.medium
                Text {
                    objectName: "cardSmokeTitle"
                    Layout.fillWidth: true
                    text: card.values.title
                    textFormat: Text.PlainText
                    font: Theme.fonts.fixed(13, Font.DemiBold)
                    color: Theme.palette.ink
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                StatusBadge {
                    objectName: "cardBadge"
                    visible: card.values.showsBadge === true
                    look: card.values.badge
                    compact: true
                    // The panel's texts keep their sizes.
                    font: Theme.fonts.fixed(11, Font.DemiBold)
                }
            }
            Text {
                objectName: "cardSubtitle"
                Layout.fillWidth: true
                text: card.values.subtitle
                textFormat: Text.PlainText
                font: Theme.fonts.fixed(12)
                color: Theme.palette.inkSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }

    AlarmBanner {
        objectName: "cardAlarm"
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.regular
        visible: card.values.hasAlarm === true
        title: card.values.alarmTitle ?? ""
        symbol: card.values.alarmSymbol ?? ""
    }

    // The lead temperature, its arrival and the curve, with the other temperatures beside it.
    RowLayout {
        objectName: "cardTemperatures"
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.large
        Layout.leftMargin: Theme.spacing.xsmall
        Layout.rightMargin: Theme.spacing.xsmall
        visible: card.values.numbers === "temperature"
        spacing: Theme.spacing.medium

        // Never narrower than the lead number; a long probe name above it is cut first.
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.minimumWidth: Math.max(cardLead.implicitWidth, cardAbout.visible ? cardAbout.implicitWidth : 0)
            Layout.maximumWidth: implicitWidth
            spacing: 1
            Accessible.role: Accessible.StaticText
            Accessible.name: card.values.leadSpoken ?? ""

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.xsmall
                EmberSwatch {
                    color: Theme.palette.seriesColor(0)
                    swatchWidth: Theme.spacing.large
                }
                EmberCap {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    text: card.values.leadCap ?? ""
                    keptEnd: card.values.leadCapEnd ?? ""
                    font: Theme.fonts.fixed(10, Font.DemiBold)
                    labelGrowth: Theme.fonts.numeralGrowth
                }
            }
            Text {
                id: cardLead
                objectName: "cardLead"
                text: card.values.leadText ?? ""
                textFormat: Text.PlainText
                font: Theme.fonts.numeral(50, Font.DemiBold, TextStyle.LargeTitle)
                color: card.values.dimmed ? Theme.palette.inkSecondary : Theme.palette.ink
            }
            Text {
                id: cardAbout
                objectName: "cardAbout"
                visible: text !== ""
                text: card.values.aboutLine ?? ""
                textFormat: Text.PlainText
                font: Theme.fonts.fixed(11)
                color: Theme.palette.inkSecondary
            }
        }
        // The right column takes what the lead number leaves: the curve narrows and the probe
        // names are cut before anything passes the card's edge.
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: Theme.spacing.medium

            EmberSparkline {
                Layout.alignment: Qt.AlignRight
                Layout.fillWidth: true
                Layout.maximumWidth: 150
                Layout.preferredHeight: 62
                points: card.values.points ?? []
                window: 7200
                target: card.values.target ?? NaN
                eta: card.values.eta ?? new Date(NaN)
                now: card.values.now ?? new Date()
                live: card.values.live === true
                opacity: card.values.lostContact ? 0.42 : 1
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                spacing: Theme.spacing.large

                LayoutRepeater {
                    model: card.values.sideRows ?? []
                    delegate: RowLayout {
                        id: side

                        required property var modelData

                        objectName: "side-" + modelData.label
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        spacing: Theme.spacing.xsmall
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.spoken

                        EmberSwatch {
                            Layout.alignment: Qt.AlignVCenter
                            color: side.modelData.series < 0 ? Theme.palette.grill : Theme.palette.seriesColor(side.modelData.series)
                            swatchWidth: Theme.spacing.large
                        }
                        Text {
                            Layout.alignment: Qt.AlignVCenter
                            Layout.fillWidth: true
                            // A short label such as "Grill" stays whole; a long probe name is cut.
                            Layout.minimumWidth: Math.min(implicitWidth, 3 * Theme.spacing.xxlarge)
                            text: side.modelData.label
                            textFormat: Text.PlainText
                            font: Theme.fonts.fixed(11)
                            color: Theme.palette.inkSecondary
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Text {
                            Layout.alignment: Qt.AlignVCenter
                            text: side.modelData.text
                            textFormat: Text.PlainText
                            font: Theme.fonts.fixed(13, Font.DemiBold, true)
                            color: side.modelData.dimmed ? Theme.palette.inkSecondary : Theme.palette.ink
                        }
                    }
                }
            }
        }
    }

    // Without temperatures: the time left in the active phase.
    ColumnLayout {
        objectName: "cardTimeLeft"
        Layout.topMargin: Theme.spacing.large
        Layout.leftMargin: Theme.spacing.xsmall
        Layout.rightMargin: Theme.spacing.xsmall
        visible: card.values.numbers === "timeLeft"
        spacing: Theme.spacing.xxsmall

        EmberCap {
            text: card.values.timeLeftCap ?? ""
            font: Theme.fonts.fixed(10, Font.DemiBold)
            labelGrowth: Theme.fonts.numeralGrowth
        }
        EmberDuration {
            seconds: card.values.timeLeftSeconds ?? 0
            size: 40
        }
    }

    MenuBarSetpointRow {
        objectName: "setpointRow"
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.xlarge
        visible: card.hasCook
        smokerName: card.values.smokerName ?? ""
        setpointText: card.values.setpointText ?? ""
        setpointValue: card.values.setpointValue ?? 0
        spokenSetpoint: card.values.setpointSpoken ?? ""
        disabled: card.values.setpointDisabled === true
        onStep: (steps) => card.step(steps)
    }
    CommandStatusLine {
        objectName: "setpointCommand"
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.small
        Layout.leftMargin: Theme.spacing.xsmall
        Layout.rightMargin: Theme.spacing.xsmall
        visible: card.hasCook && card.values.hasCommand === true
        look: card.values.command
    }

    MenuBarMarkChips {
        objectName: "markChips"
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.regular
        enabled: card.values.chipsEnabled === true
        onMark: (preset) => card.mark(preset)
    }

    Row {
        objectName: "cardToast"
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.medium
        Layout.leftMargin: Theme.spacing.xsmall
        Layout.rightMargin: Theme.spacing.xsmall
        visible: (card.values.toastText ?? "") !== ""
        spacing: Theme.spacing.xsmall

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: card.values.toastSymbol ?? ""
            size: Theme.fonts.fixedSize(11)
            color: Theme.palette.inkSecondary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x
            text: card.values.toastText ?? ""
            textFormat: Text.PlainText
            font: Theme.fonts.fixed(11)
            color: Theme.palette.inkSecondary
            wrapMode: Text.Wrap
        }
    }
}
