import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.Charts
import Cinderly.DesignSystem
import Cinderly.Library

// Earlier smokes of one food, one row each: title and rating, facts, the strip on a scale common to
// all rows, five metrics and the notes. Open and Compare show only where the host offers them.
// Its delegates read its ids, which this qmllint cannot follow into them.
// qmllint disable unqualified
ColumnLayout {
    id: list

    required property PreviousSmokeRowsModel model
    property bool opens: false
    property bool compares: false

    signal openRequested(string smokeID)
    signal compareRequested(string cookID)

    objectName: "previousSmokeRows"
    spacing: Theme.spacing.large

    StyledText {
        objectName: "previousSmokesScale"
        text: list.model.scaleText
        textStyle: TextStyle.Caption2
        color: Theme.palette.inkSecondary
    }
    LayoutRepeater {
        model: list.model.rows
        delegate: ColumnLayout {
            id: row
            required property var modelData
            required property int index
            objectName: "previousSmokeRow"
            Layout.fillWidth: true
            spacing: Theme.spacing.medium

            Rectangle {
                visible: row.index > 0
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Theme.palette.hairline
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.medium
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
                Layout.preferredHeight: Theme.controlHeight.medium
                points: row.modelData.points
                duration: row.modelData.durationHours
                hours: list.model.scaleHours
                guides: true
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spacing.xxxlarge
                Repeater {
                    model: row.modelData.tiles
                    delegate: Column {
                        required property var modelData
                        spacing: Theme.spacing.xxsmall
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.label + ", " + modelData.value
                        EmberCap {
                            text: modelData.label
                            font: Theme.fonts.fixed(10, Font.DemiBold)
                        }
                        Text {
                            text: modelData.value
                            textFormat: Text.PlainText
                            // Digits of one width.
                            font: Theme.fonts.fixed(12, Font.DemiBold, true)
                            color: Theme.palette.ink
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
                visible: list.opens || list.compares
                spacing: Theme.spacing.medium
                Button {
                    objectName: "previousSmokeOpen"
                    visible: list.opens && row.modelData.smokeID.length > 0
                    text: "Open"
                    font.pixelSize: Theme.fonts.sized(11).pixelSize
                    Look.variant: Look.EmberFill
                    Look.minimumHeight: Theme.controlHeight.xsmall
                    Accessible.name: "Open " + row.modelData.title
                    onClicked: list.openRequested(row.modelData.smokeID)
                }
                Button {
                    objectName: "previousSmokeCompare"
                    visible: list.compares
                    text: "Compare"
                    icon.name: "chart.xyaxis.line"
                    font.pixelSize: Theme.fonts.sized(11).pixelSize
                    Look.variant: Look.EmberFill
                    Look.minimumHeight: Theme.controlHeight.xsmall
                    Accessible.name: "Compare with " + row.modelData.title
                    onClicked: list.compareRequested(row.modelData.cookID)
                }
            }
        }
    }
}
