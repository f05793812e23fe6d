import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.MainWindow

// The face of one smoker in the dashboard's "Your smokers": its glyph and whether it records, its
// name and grill, the title of its recording and the last grill temperature. The dashboard puts it
// in a card button that selects the smoker.
ColumnLayout {
    id: card

    property string name
    property string modelName
    property bool isRecording: false
    property string cookTitle
    // The recording's state ("live", "offline"...); empty without a recording.
    property string cookState
    property var badge
    // "225°" of the last reading; empty before one.
    property string grillText

    readonly property bool showsTemperature: isRecording && grillText.length > 0
    readonly property string caption: DashboardText.grillCaption(cookState)
    readonly property string spokenText: [name, modelName, isRecording ? (badge ? badge.label : "") : "Not recording",
                                          cookTitle, showsTemperature ? grillText + " " + caption : ""]
                                         .filter(part => part.length > 0).join(", ")

    objectName: "dashboardSmoker"
    spacing: Theme.spacing.card

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.card
        Layout.leftMargin: Theme.spacing.card
        Layout.rightMargin: Theme.spacing.card
        spacing: Theme.spacing.medium

        Symbol {
            Layout.alignment: Qt.AlignTop
            name: "smoke"
            font.pixelSize: MainWindowMetrics.smokerGlyphSize
            color: Theme.palette.inkSecondary
            Accessible.ignored: true
        }
        Item {
            Layout.fillWidth: true
        }
        StyledText {
            objectName: "notRecording"
            visible: !card.isRecording
            Layout.alignment: Qt.AlignTop
            text: "Not recording"
            textStyle: TextStyle.Caption
            color: Theme.palette.inkSecondary
        }
        StatusBadge {
            id: badgeView
            objectName: "smokerBadge"
            visible: card.isRecording
            Layout.alignment: Qt.AlignTop
            compact: true

            // Without a recording there is no look to show.
            Binding {
                target: badgeView
                property: "look"
                value: card.badge
                when: card.badge !== undefined && card.badge !== null
            }
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacing.card
        Layout.rightMargin: Theme.spacing.card
        Layout.bottomMargin: card.showsTemperature ? 0 : Theme.spacing.card
        spacing: MainWindowMetrics.smokerLineSpacing

        StyledText {
            objectName: "smokerName"
            Layout.fillWidth: true
            text: card.name
            textStyle: TextStyle.Headline
            weight: Font.DemiBold
            rounded: true
            elide: Text.ElideRight
        }
        StyledText {
            objectName: "smokerModel"
            visible: text.length > 0
            Layout.fillWidth: true
            text: card.modelName
            textStyle: TextStyle.Caption
            color: Theme.palette.inkSecondary
            elide: Text.ElideRight
        }
        StyledText {
            objectName: "smokerCookTitle"
            visible: card.isRecording
            Layout.fillWidth: true
            text: card.cookTitle
            textStyle: TextStyle.Caption
            color: Theme.palette.inkSecondary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
    RowLayout {
        objectName: "smokerTemperature"
        visible: card.showsTemperature
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacing.card
        Layout.rightMargin: Theme.spacing.card
        Layout.bottomMargin: Theme.spacing.card
        spacing: Theme.spacing.medium

        EmberNumeral {
            id: grill
            objectName: "smokerGrill"
            Layout.alignment: Qt.AlignBaseline
            text: card.grillText
            font: Theme.fonts.numeral(MainWindowMetrics.smokerNumeralSize, Font.DemiBold, TextStyle.LargeTitle)
            color: Theme.palette.ink
        }
        StyledText {
            objectName: "smokerGrillCaption"
            Layout.alignment: Qt.AlignBaseline
            text: card.caption
            textStyle: TextStyle.Caption
            color: Theme.palette.inkSecondary
        }
        Item {
            Layout.fillWidth: true
        }
        Symbol {
            Layout.alignment: Qt.AlignVCenter
            name: "arrow.up.right"
            size: Theme.fonts.text(TextStyle.Caption).pixelSize
            color: Theme.palette.inkSecondary
        }
    }
}
