import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.LiveDevice
import Cinderly.Fleet

// Sets or clears the target of one food probe: a whole number in the display unit, checked against
// the range the grill's model allows for the probe, sent in °F.
// The command's line loads while there is a command: its component reads this view's ids, which
// this qmllint cannot follow into a component.
// qmllint disable unqualified
LiveSheet {
    id: sheet

    property FleetStore store
    property string unit: "F"
    property string smokerID
    property string cookID
    property int probe: 0
    // The target as typed, in the display unit.
    property int value: 203
    readonly property bool valid: sheetModel.isValid(value)

    objectName: "probeTargetSheet"
    title: "Probe Target"
    confirmTitle: "Set Target"
    confirmEnabled: valid
    onAboutToShow: value = sheetModel.openingValue
    // The number is typed over the one shown.
    onOpened: {
        field.forceActiveFocus();
        field.selectAll();
    }
    onConfirmed: {
        actions.setProbeTarget(sheet.cookID, sheet.probe, sheetModel.fahrenheit(sheet.value))
        sheet.accept()
    }

    ProbeTargetSheetModel {
        id: sheetModel
        store: sheet.store
        unit: sheet.unit
        smokerID: sheet.smokerID
        cookID: sheet.cookID
        probe: sheet.probe
    }
    FleetActions {
        id: actions
        store: sheet.store
    }

    contentItem: ColumnLayout {
        spacing: 18
        ColumnLayout {
            spacing: 4
            RowLayout {
                spacing: 6
                EmberSwatch { color: Theme.palette.seriesColor(sheet.probe) }
                EmberCap {
                    text: sheetModel.capText
                    font: Theme.fonts.fixed(10, Font.DemiBold)
                    labelGrowth: Theme.fonts.growth
                }
            }
            Text {
                objectName: "probeNowLine"
                visible: text.length > 0
                text: sheetModel.nowLine
                textFormat: Text.PlainText
                font: Theme.fonts.sized(12)
                color: Theme.palette.inkSecondary
            }
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: entry.implicitHeight + 20
            EmberCardSurface { anchors.fill: parent; radius: 14 }
            RowLayout {
                id: entry
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 14
                StepCircle {
                    objectName: "targetLower"
                    symbol: "minus"
                    text: "Lower"
                    onStep: by => sheet.value -= by
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Item { Layout.fillWidth: true }
                    TextField {
                        id: field
                        objectName: "targetField"
                        text: String(sheet.value)
                        horizontalAlignment: TextInput.AlignHCenter
                        font: Theme.fonts.numeral(56, Font.DemiBold, TextStyle.LargeTitle)
                        validator: IntValidator {}
                        Accessible.name: "Target"
                        onTextEdited: if (acceptableInput) sheet.value = parseInt(text, 10)
                        onAccepted: if (sheet.valid) sheet.confirmed()
                    }
                    Text {
                        text: sheetModel.unitText
                        textFormat: Text.PlainText
                        font: Theme.fonts.rounded(TextStyle.Title2, Font.DemiBold)
                        color: Theme.palette.inkSecondary
                    }
                    Item { Layout.fillWidth: true }
                }
                StepCircle {
                    objectName: "targetRaise"
                    symbol: "plus"
                    text: "Raise"
                    onStep: by => sheet.value += by
                }
            }
        }
        ColumnLayout {
            spacing: 4
            Text {
                visible: text.length > 0
                Layout.fillWidth: true
                text: sheetModel.safetyLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.fonts.sized(11)
                color: Theme.palette.inkSecondary
            }
            Text {
                objectName: "holdLine"
                Layout.fillWidth: true
                text: sheetModel.holdLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.fonts.sized(11)
                color: Theme.palette.inkSecondary
            }
            Row {
                visible: !sheet.valid
                spacing: 4
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "exclamationmark.triangle"
                    size: warning.font.pixelSize
                    color: Theme.palette.stale
                }
                Text {
                    id: warning
                    objectName: "targetWarning"
                    text: sheetModel.warning(sheet.value)
                    textFormat: Text.PlainText
                    font: Theme.fonts.sized(11)
                    color: Theme.palette.stale
                }
            }
        }
        Loader {
            active: sheetModel.commandLook !== undefined
            visible: active
            sourceComponent: CommandStatusLine { look: sheetModel.commandLook }
        }
        Item { Layout.fillHeight: true }
        Button {
            objectName: "clearTarget"
            visible: sheetModel.canClear
            Layout.fillWidth: true
            Look.variant: Look.EmberFill
            text: "Clear Target"
            icon.name: "xmark.circle"
            Accessible.name: text
            onClicked: {
                actions.setProbeTarget(sheet.cookID, sheet.probe, undefined)
                sheet.accept()
            }
        }
    }
}
