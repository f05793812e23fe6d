import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Setup

// One grill of the Pit Boss account: chosen or not, why it cannot be added, and why adding it
// failed. A click chooses it or leaves it out.
EmberListRow {
    id: row

    required property string grillID
    required property string nickname
    required property string status
    required property string statusLine
    required property bool isNew
    required property bool canAdd
    required property bool chosen
    required property bool overLimit
    required property var failure
    property ChooseGrillsModel chooser

    signal toggled(string grillID)

    objectName: "grillRow_" + grillID
    padding: 0

    Button {
        id: button
        objectName: "grillButton_" + row.grillID
        Look.variant: Look.Card
        enabled: row.canAdd && !row.overLimit
        Accessible.name: row.nickname
        Accessible.description: row.chooser ? row.chooser.hint(row.canAdd, row.chosen) : ""
        Accessible.selected: row.chosen
        onClicked: row.toggled(row.grillID)

        contentItem: RowLayout {
            spacing: 12
            Symbol {
                objectName: "grillSymbol"
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 30
                Layout.topMargin: Theme.spacing.large
                Layout.leftMargin: Theme.spacing.large
                name: row.chooser ? row.chooser.symbol(row.status, row.chosen) : ""
                size: Theme.fonts.pixelSize(TextStyle.Title2)
                color: row.chosen ? Theme.palette.accent : row.canAdd ? Theme.palette.inkSecondary : Theme.palette.inkTertiary
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing.large
                Layout.bottomMargin: Theme.spacing.large
                Layout.rightMargin: Theme.spacing.large
                spacing: 3
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    StyledText {
                        objectName: "grillName"
                        Layout.fillWidth: true
                        text: row.nickname
                        textStyle: TextStyle.Footnote
                        weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    StatusBadge {
                        visible: row.isNew && row.canAdd
                        label: "New"
                        symbol: "sparkle"
                        tone: StatusTone.Neutral
                        compact: true
                    }
                }
                StyledText {
                    objectName: "grillStatus"
                    Layout.fillWidth: true
                    text: row.statusLine
                    textStyle: TextStyle.Caption2
                    color: Theme.palette.inkSecondary
                    wrapMode: Text.Wrap
                }
                ProblemLine {
                    objectName: "grillFailure"
                    visible: row.failure !== undefined && row.failure !== null
                    Layout.fillWidth: true
                    text: visible ? row.failure : ""
                }
            }
        }
    }
}
