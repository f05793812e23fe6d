import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.Charts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.Library

// The card of one smoke: its status, its food and title, then what its status tells (when it
// starts, how it goes, how it went). Clicking it reports open(); the owner decides what opens.
// Its delegates and components read its ids, which this qmllint cannot follow into them.
// qmllint disable unqualified
Button {
    id: card

    property smoke smoke
    property bool featured: false
    // The program's store and unit unless a host gives others (the gallery's fixtures).
    property var store: AppModel.store
    property string unit: AppModel.settings.unit
    signal open()

    readonly property real inset: featured ? Theme.spacing.page : Theme.spacing.card

    objectName: "smokeCard"
    Look.variant: Look.Card
    // Each side on its own: the style's card variant sets the horizontal and vertical paddings,
    // which would win over a plain padding.
    horizontalPadding: inset
    verticalPadding: inset
    // A card of a smoke in progress keeps room for its readout and picture.
    implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding,
                             facts.status === "active" && !Theme.accessibilitySize ? 270 : 0)
    Accessible.name: smoke.title
    Accessible.description: "Opens this smoke"
    onClicked: card.open()

    SmokeCardModel {
        id: facts
        store: card.store
        smoke: card.smoke
        unit: card.unit
    }

    contentItem: ColumnLayout {
        spacing: 18

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.small
            Symbol {
                name: facts.statusSymbol
                size: Theme.fonts.pixelSize(TextStyle.Caption)
                color: Theme.palette.inkSecondary
            }
            StyledText {
                objectName: "cardStatus"
                Layout.fillWidth: true
                text: facts.statusLabel
                textStyle: TextStyle.Caption
                weight: Font.DemiBold
                color: Theme.palette.inkSecondary
            }
            Symbol {
                name: "arrow.up.right"
                size: Theme.fonts.pixelSize(TextStyle.Caption)
                color: Theme.palette.inkTertiary
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 14

            Rectangle {
                Layout.preferredWidth: 50
                Layout.preferredHeight: 50
                Layout.alignment: Qt.AlignTop
                radius: 14
                color: Theme.palette.subtleFill
                Accessible.ignored: true
                Symbol {
                    anchors.centerIn: parent
                    name: facts.foodSymbol
                    size: 23
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 6
                StyledText {
                    objectName: "smokeCardTitle"
                    Layout.fillWidth: true
                    text: card.smoke.title
                    textStyle: TextStyle.Title3
                    weight: Font.Bold
                    rounded: true
                    wrapMode: Text.Wrap
                    maximumLineCount: Theme.accessibilitySize ? 100 : 2
                    elide: Text.ElideRight
                }
                StyledText {
                    objectName: "cardSubtitle"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: facts.subtitle
                    textStyle: TextStyle.Caption
                    color: Theme.palette.inkSecondary
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }

        Loader {
            Layout.fillWidth: true
            sourceComponent: facts.status === "active" ? activeSection
                             : facts.status === "done" ? pastSection : plannedSection
        }
    }

    Component {
        id: plannedSection
        ColumnLayout {
            spacing: 7
            StyledText {
                objectName: "cardStartLabel"
                visible: facts.planKind !== "hint"
                text: facts.planKind === "summary" ? "Start" : facts.startLabel
                textStyle: TextStyle.Caption
                color: Theme.palette.inkSecondary
            }
            Text {
                objectName: "cardStartTime"
                visible: facts.planKind !== "hint"
                // At the large text size a long time shrinks to the card's width rather than
                // leaving it.
                Layout.fillWidth: true
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                text: facts.startTime
                textFormat: Text.PlainText
                font: Theme.fonts.numeral(card.featured ? 38 : 30, Font.DemiBold, TextStyle.LargeTitle)
                color: Theme.palette.ink
            }
            StyledText {
                visible: facts.planKind !== "hint"
                text: facts.startDay
                textStyle: TextStyle.Caption
                color: Theme.palette.inkSecondary
            }
            StyledText {
                objectName: "cardPlanHint"
                visible: facts.planKind === "hint"
                Layout.fillWidth: true
                text: "Add phases to complete your plan."
                textStyle: TextStyle.Subheadline
                color: Theme.palette.inkSecondary
                wrapMode: Text.Wrap
            }
            EmberLaneThumb {
                objectName: "cardPlanLane"
                visible: facts.planKind === "first phase"
                Layout.fillWidth: true
                Layout.topMargin: 8 - 7
                Layout.preferredHeight: 10
                lane: facts.planLane
                start: facts.planStart
                end: facts.planEnd
                laneHeight: 10
            }
        }
    }

    Component {
        id: activeSection
        ColumnLayout {
            spacing: 12
            // An alarm's title can be longer than the card is wide at the large text size: the
            // badge takes at most the card's width and cuts its word short.
            Item {
                Layout.fillWidth: true
                visible: facts.hasAlarm
                implicitWidth: cardAlarm.implicitWidth
                implicitHeight: cardAlarm.implicitHeight
                StatusBadge {
                    id: cardAlarm
                    objectName: "cardAlarm"
                    width: Math.min(implicitWidth, parent.width)
                    label: facts.alarmLabel
                    symbol: facts.alarmSymbol
                    tone: StatusTone.Alarm
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                ColumnLayout {
                    Layout.alignment: Qt.AlignBottom
                    spacing: 5
                    StyledText {
                        visible: facts.readoutKind !== "plain"
                        text: facts.readoutKind === "reading" ? facts.probeName : facts.remainingLabel
                        textStyle: TextStyle.Caption
                        color: Theme.palette.inkSecondary
                    }
                    EmberNumeral {
                        objectName: "cardReading"
                        visible: facts.readoutKind === "reading"
                        text: facts.readingText
                        font: Theme.fonts.numeral(42, Font.DemiBold, TextStyle.LargeTitle)
                        color: facts.lostContact ? Theme.palette.inkSecondary : Theme.palette.ink
                    }
                    EmberDuration {
                        visible: facts.readoutKind === "remaining"
                        seconds: facts.remainingSeconds
                        size: 32
                    }
                    StyledText {
                        objectName: "cardInProgress"
                        visible: facts.readoutKind === "plain"
                        text: "In progress"
                        textStyle: TextStyle.Headline
                    }
                }
                Item { Layout.fillWidth: true }
                Item {
                    visible: !Theme.accessibilitySize
                    Layout.preferredWidth: 100
                    Layout.preferredHeight: 64
                    Layout.alignment: Qt.AlignBottom
                    Accessible.ignored: true
                    NowThumb {
                        anchors.fill: parent
                        kind: facts.thumbKind
                        points: facts.thumbPoints
                        start: facts.thumbStart
                        end: facts.thumbEnd
                        now: facts.thumbNow
                        dimmed: facts.thumbDimmed
                        lane: facts.thumbLane
                        symbol: facts.foodSymbol
                    }
                }
            }
            StyledText {
                objectName: "cardHeadline"
                Layout.fillWidth: true
                text: facts.headline
                textStyle: TextStyle.Caption
                color: Theme.palette.inkSecondary
                wrapMode: Text.Wrap
            }
        }
    }

    Component {
        id: pastSection
        ColumnLayout {
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                StyledText {
                    objectName: "cardDate"
                    Layout.fillWidth: true
                    text: facts.dateText
                    textStyle: TextStyle.Caption
                    color: Theme.palette.inkSecondary
                }
                Row {
                    objectName: "cardRating"
                    visible: facts.rating >= 1
                    spacing: 2
                    StyledText {
                        text: facts.rating
                        textStyle: TextStyle.Caption
                        color: Theme.palette.inkSecondary
                    }
                    Symbol {
                        name: "star.fill"
                        size: Theme.fonts.pixelSize(TextStyle.Caption)
                        color: Theme.palette.inkSecondary
                    }
                }
            }
            EmberGhostThumb {
                objectName: "cardGhost"
                visible: facts.ghostPoints.length >= 2
                Layout.fillWidth: true
                Layout.preferredHeight: 46
                points: facts.ghostPoints
                gap: 4.6
                dotWidth: 2.2
            }
            RowLayout {
                objectName: "cardCounts"
                visible: facts.ghostPoints.length < 2
                spacing: 12
                Row {
                    visible: facts.durationText.length > 0
                    spacing: 4
                    Symbol { name: "clock"; size: Theme.fonts.pixelSize(TextStyle.Caption); color: Theme.palette.inkSecondary }
                    StyledText { text: facts.durationText; textStyle: TextStyle.Caption; color: Theme.palette.inkSecondary }
                }
                Row {
                    spacing: 4
                    Accessible.name: card.smoke.noteCount + " notes"
                    Symbol { name: "note.text"; size: Theme.fonts.pixelSize(TextStyle.Caption); color: Theme.palette.inkSecondary }
                    StyledText { objectName: "cardNoteCount"; text: card.smoke.noteCount; textStyle: TextStyle.Caption; color: Theme.palette.inkSecondary }
                }
                Row {
                    visible: card.smoke.photoCount >= 1
                    spacing: 4
                    Accessible.name: card.smoke.photoCount + " photos"
                    Symbol { name: "photo"; size: Theme.fonts.pixelSize(TextStyle.Caption); color: Theme.palette.inkSecondary }
                    StyledText { text: card.smoke.photoCount; textStyle: TextStyle.Caption; color: Theme.palette.inkSecondary }
                }
            }
        }
    }
}
