import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.DesignSystem
import Cinderly.Library

// The user's earlier smokes of this smoke's food, on a card that opens: each with its strip on one
// common scale, its facts, and Open and Compare. Nothing shows until the list has arrived.
// compareRequested() hands the host the cooks to compare, this smoke's first.
// The application model's types come from a module qmllint does not read.
// qmllint disable unqualified
ColumnLayout {
    id: card

    property string smokeID
    // The program's model unless a host gives others (the gallery's fixtures).
    property var app: AppModel
    property var store: AppModel.store
    property string unit: AppModel.settings.unit
    property bool isOpen: false

    signal compareRequested(var cookIDs)

    objectName: "previousSmokesCard"
    spacing: 0
    visible: earlier.loaded

    PreviousSmokesModel {
        id: earlier
        objectName: "previousSmokes"
        app: card.app
        store: card.store
        smokeID: card.smokeID
        unit: card.unit
    }

    EmberCard {
        Layout.fillWidth: true
        radius: Theme.radius.banner
        leftPadding: Theme.spacing.xxlarge
        rightPadding: Theme.spacing.xxlarge
        topPadding: Theme.spacing.small
        bottomPadding: Theme.spacing.small + (card.isOpen ? Theme.spacing.regular : 0)

        ColumnLayout {
            spacing: Theme.spacing.large

            AbstractButton {
                id: previousHeader
                objectName: "previousSmokesHeader"
                Layout.fillWidth: true
                implicitHeight: Math.max(Theme.controlHeight.standard, headerRow.implicitHeight)
                Accessible.name: earlier.heading
                Accessible.description: card.isOpen ? "Open" : "Closed"
                onClicked: card.isOpen = !card.isOpen
                background: Item {
                    FocusRing {
                        shown: previousHeader.visualFocus
                        ringRadius: Theme.radius.small
                    }
                }
                contentItem: RowLayout {
                    id: headerRow
                    spacing: Theme.spacing.medium
                    StyledText {
                        Layout.fillWidth: true
                        text: earlier.heading
                        textStyle: TextStyle.Headline
                        weight: Font.Bold
                        rounded: true
                        wrapMode: Text.Wrap
                    }
                    StyledText {
                        objectName: "previousSmokesCount"
                        text: earlier.countText
                        textStyle: TextStyle.Caption
                        color: Theme.palette.inkSecondary
                    }
                    Symbol {
                        size: Theme.fonts.sized(13).pixelSize
                        name: "chevron.down"
                        color: Theme.palette.inkTertiary
                        rotation: card.isOpen ? 180 : 0
                        Behavior on rotation {
                            enabled: !Theme.reduceMotion
                            NumberAnimation { duration: 200 }
                        }
                    }
                }
            }

            StyledText {
                objectName: "previousSmokesEmpty"
                visible: card.isOpen && earlier.rows.count === 0
                Layout.fillWidth: true
                text: earlier.emptyText
                textStyle: TextStyle.Caption
                color: Theme.palette.inkSecondary
                wrapMode: Text.Wrap
            }

            PreviousSmokeRows {
                visible: card.isOpen && earlier.rows.count > 0
                Layout.fillWidth: true
                model: earlier.rows
                opens: true
                compares: true
                onOpenRequested: function(smokeID) { AppModel.openSmoke(smokeID); }
                onCompareRequested: function(cookID) { card.compareRequested(earlier.comparison(cookID)); }
            }
        }
    }
}
