import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// Settings and page styles, the brand pictures and the support style set.
ColumnLayout {
    spacing: 14

    SupportStyleSet { id: support }

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Settings and pages" }
    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        EmberCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            ColumnLayout {
                spacing: 10
                SettingsHeader { title: "Alert devices" }
                RowLayout {
                    spacing: 12
                    SettingsGlyph { symbol: "bell" }
                    SettingsGlyph { symbol: "bell"; plain: true }
                    EmberAppMark { size: 48 }
                }
                SettingsActionLabel { Layout.fillWidth: true; title: "Export smokes"; symbol: "square.and.arrow.up"; trailingSymbol: "chevron.right" }
                SettingsActionLabel { Layout.fillWidth: true; title: "Done"; symbol: "checkmark.circle.fill" }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: 220
            EmberBackground { anchors.fill: parent }
            EmberWelcomeCurve { anchors.fill: parent }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        SupportPanel {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Label {
                wrapMode: Text.Wrap
                text: "A support panel: its content padded on the card surface, across the width it is given."
            }
        }
        Loader { Layout.fillWidth: true; Layout.preferredWidth: 1; sourceComponent: support.ticketFilter }
    }
    EmberPage {
        Layout.fillWidth: true
        Layout.preferredHeight: 420
        symbol: "flame"
        title: "Add a smoker"
        message: "Cinderly finds the grills on your network."
        Button { anchors.horizontalCenter: parent.horizontalCenter; text: "Search"; Look.variant: Look.EmberPrimary }
    }
}
