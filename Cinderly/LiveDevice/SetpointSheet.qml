import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.LiveDevice
import Cinderly.Fleet

// Picks a new setpoint among the grill's allowed ones and sends it at once; a change of more than
// 100 °F from the latest reading's setpoint asks first.
LiveSheet {
    id: sheet

    property FleetStore store
    property string unit: "F"
    property string smokerID
    // The chosen setpoint, °F.
    property real value: 225

    objectName: "setpointSheet"
    title: "Setpoint"

    function send() {
        actions.setSetpoint(sheet.smokerID, sheet.value, false)
        sheet.accept()
    }
    function requestSend() {
        if (sheetModel.needsConfirmation(sheet.value))
            confirmation.open()
        else
            sheet.send()
    }

    onAboutToShow: value = sheetModel.openingValue

    SetpointSheetModel {
        id: sheetModel
        store: sheet.store
        unit: sheet.unit
        smokerID: sheet.smokerID
    }
    FleetActions {
        id: actions
        store: sheet.store
    }

    contentItem: ColumnLayout {
        spacing: 14
        Column {
            Layout.alignment: Qt.AlignHCenter
            spacing: 2
            Accessible.role: Accessible.StaticText
            Accessible.name: sheetModel.capText + " " + sheetModel.text(sheet.value) + ". " + sheetModel.grillLine
            EmberCap {
                anchors.horizontalCenter: parent.horizontalCenter
                text: sheetModel.capText
                font: Theme.fonts.fixed(10, Font.DemiBold)
                labelGrowth: Theme.fonts.numeralGrowth
            }
            EmberNumericTransition {
                objectName: "setpointSheetValue"
                anchors.horizontalCenter: parent.horizontalCenter
                text: sheetModel.text(sheet.value)
                value: sheet.value
                font: Theme.fonts.numeral(64, Font.DemiBold, TextStyle.LargeTitle)
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                EmberSwatch {
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.palette.grill
                }
                Text {
                    objectName: "grillLine"
                    text: sheetModel.grillLine
                    textFormat: Text.PlainText
                    font: Theme.fonts.sized(12)
                    color: Theme.palette.inkSecondary
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 16
            RoundButton {
                objectName: "setpointLower"
                icon.name: "minus"
                display: AbstractButton.IconOnly
                text: "Lower"
                Accessible.name: "Lower"
                onClicked: sheet.value = sheetModel.stepped(sheet.value, -1)
            }
            ComboBox {
                id: picker
                objectName: "setpointPicker"
                Layout.maximumWidth: 160
                Layout.preferredWidth: 160
                model: sheetModel.choices
                textRole: "text"
                valueRole: "value"
                currentIndex: indexOfValue(sheet.value)
                displayText: sheetModel.text(sheet.value)
                Accessible.name: "Setpoint"
                onActivated: index => sheet.value = currentValue
            }
            RoundButton {
                objectName: "setpointRaise"
                icon.name: "plus"
                display: AbstractButton.IconOnly
                text: "Raise"
                Accessible.name: "Raise"
                onClicked: sheet.value = sheetModel.stepped(sheet.value, 1)
            }
        }
        Item { Layout.fillHeight: true }
        Button {
            objectName: "setpointSend"
            Layout.fillWidth: true
            Look.variant: Look.EmberPrimary
            Look.minimumHeight: Theme.controlHeight.medium
            text: "Set " + sheetModel.text(sheet.value)
            Accessible.name: text
            onClicked: sheet.requestSend()
        }
    }

    Dialog {
        id: confirmation
        objectName: "setpointConfirmation"
        parent: sheet.contentItem
        anchors.centerIn: parent
        modal: true
        title: sheetModel.confirmationTitle(sheet.value)
        closePolicy: Popup.CloseOnEscape
        footer: DialogButtonBox {
            Button {
                objectName: "confirmSet"
                text: "Set"
                DialogButtonBox.buttonRole: Dialog.AcceptRole
            }
            Button {
                objectName: "confirmCancel"
                text: "Cancel"
                DialogButtonBox.buttonRole: Dialog.RejectRole
            }
        }
        onAccepted: sheet.send()
    }
}
