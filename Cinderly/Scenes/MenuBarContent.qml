import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Scenes

// What the tray's popup shows: the smoke the tray follows in full, the other smokes in progress,
// the next planned smoke, and buttons that open the application or quit it. It never changes a
// smoke itself: rows and the title ask the host to open the smoke, the card's controls act through
// the store. Made anew at each opening, so a smoker picked in it lasts as long as the popup.
Rectangle {
    id: panel

    property alias model: panelModel
    property alias store: panelModel.store
    // "F" or "C".
    property alias unit: panelModel.unit
    property alias menuBarSmokerID: panelModel.menuBarSmokerID

    // The host opens the smoke in the main window, or the main window, or quits.
    signal openSmoke(string smokeID)
    signal openApplication()
    signal quitRequested()

    // Wider than its usual width only at the large text size, where the numbers need it: as wide
    // as what cannot be cut needs, while long texts are cut at the column's edge.
    implicitWidth: Theme.accessibilitySize ? Math.max(panelModel.panelWidth, column.Layout.minimumWidth + 2 * Theme.spacing.large)
                                           : panelModel.panelWidth
    implicitHeight: column.implicitHeight + Theme.spacing.xlarge + Theme.spacing.large
    color: panelModel.background(Theme.dark)

    // A row of a recording smoke becomes the card; any other opens its smoke.
    function activateRow(smokeID) {
        if (panelModel.activateRow(smokeID) === "open")
            panel.openSmoke(smokeID)
    }

    MenuBarPanelModel {
        id: panelModel
    }

    ColumnLayout {
        id: column
        x: Theme.spacing.large
        y: Theme.spacing.xlarge
        width: parent.width - 2 * Theme.spacing.large
        spacing: 0

        MenuBarSmokeCard {
            objectName: "card"
            Layout.fillWidth: true
            visible: panelModel.hasCard
            values: panelModel.card
            onOpenSmoke: (smokeID) => panel.openSmoke(smokeID)
            onStep: (steps) => panelModel.stepSetpoint(steps)
            onMark: (preset) => panelModel.addMark(preset)
        }
        ColumnLayout {
            objectName: "emptyState"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing.xsmall
            Layout.rightMargin: Theme.spacing.xsmall
            Layout.topMargin: Theme.spacing.small
            Layout.bottomMargin: Theme.spacing.small
            visible: !panelModel.hasCard
            spacing: Theme.spacing.xsmall

            Text {
                text: "Nothing on the smoker"
                textFormat: Text.PlainText
                font: Theme.fonts.fixed(15, Font.Bold, true)
                color: Theme.palette.ink
            }
            Text {
                Layout.fillWidth: true
                text: "Smokes in progress appear here."
                textFormat: Text.PlainText
                font: Theme.fonts.fixed(12)
                color: Theme.palette.inkSecondary
                wrapMode: Text.Wrap
            }
        }

        MenuBarSectionHeader {
            objectName: "alsoInProgress"
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing.large
            visible: panelModel.otherRows.length > 0
            title: "Also in progress"
        }
        LayoutRepeater {
            model: panelModel.otherRows
            delegate: MenuBarSmokeRow {
                required property var modelData

                Layout.fillWidth: true
                values: modelData
            }
            onItemAdded: (index, item) => item.clicked.connect(() => panel.activateRow(item.values.smokeID))
        }

        MenuBarSectionHeader {
            objectName: "next"
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing.large
            visible: panelModel.hasNext
            title: "Next"
        }
        MenuBarNextRow {
            Layout.fillWidth: true
            visible: panelModel.hasNext
            values: panelModel.nextRow
            onClicked: panel.openSmoke(panelModel.nextRow.smokeID)
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing.xxlarge
            spacing: Theme.spacing.medium

            Button {
                objectName: "openCinderly"
                Layout.fillWidth: true
                Look.variant: Look.EmberFill
                Look.minimumHeight: Theme.controlHeight.medium
                font: Theme.fonts.fixed(13, Font.Medium)
                text: "Open Cinderly"
                onClicked: panel.openApplication()
            }
            Button {
                objectName: "quit"
                Look.variant: Look.EmberFill
                Look.minimumHeight: Theme.controlHeight.medium
                font: Theme.fonts.fixed(13, Font.Medium)
                text: "Quit"
                onClicked: panel.quitRequested()
            }
        }
    }
}
