import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly
import Cinderly.Charts
import Cinderly.DesignSystem
import Cinderly.Library

// The user's earlier smokes of this smoke's food, on a card that opens: each with its strip on one
// common scale, its facts, and Open and Compare. Nothing shows until the list has arrived.
// compareRequested() hands the host the cooks to compare, this smoke's first.
// Its delegates read its ids, which this qmllint cannot follow into them.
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
        radius: 14
        leftPadding: 16
        rightPadding: 16
        topPadding: 6
        bottomPadding: card.isOpen ? 16 : 6

        ColumnLayout {
            spacing: 12

            AbstractButton {
                objectName: "previousSmokesHeader"
                Layout.fillWidth: true
                implicitHeight: Math.max(44, headerRow.implicitHeight)
                Accessible.name: earlier.heading
                Accessible.description: card.isOpen ? "Open" : "Closed"
                onClicked: card.isOpen = !card.isOpen
                contentItem: RowLayout {
                    id: headerRow
                    spacing: 8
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
                background: null
            }

            StyledText {
                objectName: "previousSmokesEmpty"
                visible: card.isOpen && earlier.rows.length === 0
                Layout.fillWidth: true
                text: earlier.emptyText
                textStyle: TextStyle.Caption
                color: Theme.palette.inkSecondary
                wrapMode: Text.Wrap
            }

            ColumnLayout {
                visible: card.isOpen && earlier.rows.length > 0
                Layout.fillWidth: true
                spacing: 12

                StyledText {
                    text: earlier.scaleText
                    textStyle: TextStyle.Caption2
                    color: Theme.palette.inkSecondary
                }
                LayoutRepeater {
                    model: earlier.rows
                    delegate: ColumnLayout {
                        id: row
                        required property var modelData
                        required property int index
                        objectName: "previousSmokeRow"
                        Layout.fillWidth: true
                        spacing: 8

                        Rectangle {
                            visible: row.index > 0
                            Layout.fillWidth: true
                            Layout.preferredHeight: 1
                            color: Theme.palette.hairline
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            StyledText {
                                objectName: "previousSmokeTitle"
                                Layout.fillWidth: true
                                text: row.modelData.title
                                textStyle: TextStyle.Footnote
                                weight: Font.DemiBold
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            RatingText {
                                Layout.alignment: Qt.AlignTop
                                visible: row.modelData.rating >= 1
                                rating: row.modelData.rating
                            }
                        }
                        StyledText {
                            Layout.fillWidth: true
                            text: row.modelData.facts
                            textStyle: TextStyle.Caption2
                            color: Theme.palette.inkSecondary
                            wrapMode: Text.Wrap
                        }
                        EmberLogStrip {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 30
                            points: row.modelData.points
                            duration: row.modelData.durationHours
                            hours: earlier.scaleHours
                            guides: true
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 18
                            Repeater {
                                model: row.modelData.tiles
                                delegate: Column {
                                    required property var modelData
                                    spacing: 2
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: modelData.label + ", " + modelData.value
                                    EmberCap { text: modelData.label }
                                    StyledText {
                                        text: modelData.value
                                        textStyle: TextStyle.Footnote
                                        weight: Font.DemiBold
                                    }
                                }
                            }
                        }
                        StyledText {
                            visible: text.length > 0
                            Layout.fillWidth: true
                            text: row.modelData.notes
                            textStyle: TextStyle.Caption
                            color: Theme.palette.inkSecondary
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                        }
                        RowLayout {
                            spacing: 8
                            Button {
                                visible: row.modelData.smokeID.length > 0
                                text: "Open"
                                Accessible.name: "Open " + row.modelData.title
                                onClicked: AppModel.openSmoke(row.modelData.smokeID)
                            }
                            Button {
                                text: "Compare"
                                icon.name: "chart.xyaxis.line"
                                Accessible.name: "Compare with " + row.modelData.title
                                onClicked: card.compareRequested(earlier.comparison(row.modelData.cookID))
                            }
                        }
                    }
                }
            }
        }
    }
}
