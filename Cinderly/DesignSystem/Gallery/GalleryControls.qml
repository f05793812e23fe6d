import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// Every control of the style as a view writes it, enabled and disabled, with the variants.
ColumnLayout {
    spacing: Theme.spacing.section

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.spacing.large

        WorkspaceSectionHeading { Layout.fillWidth: true; title: "Buttons" }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spacing.regular

            Button { text: "Cancel" }
            Button { text: "New smoke"; highlighted: true }
            Button { text: "Share"; icon.name: "square.and.arrow.up" }
            Button { text: "Add"; icon.name: "plus"; display: AbstractButton.IconOnly; highlighted: true; width: Theme.iconBox.control }
            Button { text: "Delete Account"; DialogButtonBox.buttonRole: Dialog.DestructiveRole }
            Button { text: "More"; flat: true }
            Button { text: "Disabled"; enabled: false }
            Button { text: "Disabled"; highlighted: true; enabled: false }
        }
        // Buttons of other heights each on a line of their own: side by side, buttons share one.
        RoundButton { icon.name: "plus"; display: AbstractButton.IconOnly; highlighted: true }
        ToolButton { text: "Edit"; icon.name: "pencil" }
        Button { text: "Start smoke"; icon.name: "play"; Look.variant: Look.EmberPrimary; Look.minimumHeight: Theme.controlHeight.medium }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spacing.regular

            Button { text: "Add"; Look.variant: Look.EmberPrimary }
            Button { text: "Edit"; icon.name: "pencil"; Look.variant: Look.EmberFill }
            Button { text: "Start"; Look.variant: Look.EmberPrimary; enabled: false }
            Button { text: "Edit"; Look.variant: Look.EmberFill; enabled: false }
        }
        Button {
            Layout.fillWidth: true
            text: "Start the smoke on every smoker"
            Look.variant: Look.EmberPrimary
            Look.minimumHeight: Theme.controlHeight.medium
        }
        Button {
            Layout.fillWidth: true
            Look.variant: Look.Card
            contentItem: ColumnLayout {
                spacing: Theme.spacing.xxsmall
                StyledText {
                    Layout.fillWidth: true
                    Layout.margins: Theme.spacing.xxlarge
                    Layout.bottomMargin: 0
                    text: "A card that acts as a button"
                    textStyle: TextStyle.Headline
                }
                StyledText {
                    Layout.fillWidth: true
                    Layout.margins: Theme.spacing.xxlarge
                    Layout.topMargin: 0
                    text: "Its content brings its own layout and takes the card's width."
                    textStyle: TextStyle.Subheadline
                    color: Theme.palette.inkSecondary
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacing.page

        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            Layout.fillHeight: false
            spacing: Theme.spacing.large

            WorkspaceSectionHeading { Layout.fillWidth: true; title: "Choices" }
            Switch { Layout.fillWidth: true; text: "Alerts on this computer"; checked: true }
            Switch {
                Layout.fillWidth: true
                text: "Send an e-mail when a probe reaches its target, when the pit strays from its setpoint or when the grill stops reporting"
            }
            Switch { Layout.fillWidth: true; text: "Disabled"; enabled: false }
            CheckBox { Layout.fillWidth: true; text: "Keep the readings after the smoke"; checked: true }
            CheckBox { Layout.fillWidth: true; text: "Share with the household" }
            RadioButton { Layout.fillWidth: true; text: "Fahrenheit"; checked: true }
            RadioButton { Layout.fillWidth: true; text: "Celsius" }
            TabBar {
                Layout.fillWidth: true
                currentIndex: 1
                TabButton { text: "30 min" }
                TabButton { text: "2 h" }
                TabButton { text: "6 h" }
                TabButton { text: "Whole smoke" }
            }
            Slider { Layout.fillWidth: true; value: 0.4 }
            ProgressBar { Layout.fillWidth: true; value: 0.65 }
            RowLayout {
                spacing: Theme.spacing.regular
                BusyIndicator { running: true }
                Label { text: "Working…" }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            Layout.fillHeight: false
            spacing: Theme.spacing.large

            WorkspaceSectionHeading { Layout.fillWidth: true; title: "Fields" }
            TextField { Layout.fillWidth: true; placeholderText: "Name of the smoke" }
            TextField { Layout.fillWidth: true; text: "Brisket for the reunion" }
            TextField { Layout.fillWidth: true; text: "Disabled"; enabled: false }
            TextArea {
                Layout.fillWidth: true
                text: "The bark set early. Wrapped at 165° and rested for two hours in the cooler."
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.regular
                ComboBox { Layout.fillWidth: true; model: ["Fahrenheit", "Celsius"] }
                SpinBox { value: 225; to: 500 }
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "A label shows plain text in the body style, at the user's text size, and wraps when it is given a width."
            }
            Frame {
                Layout.fillWidth: true
                ColumnLayout {
                    spacing: 0
                    ItemDelegate { Layout.fillWidth: true; text: "Brisket"; icon.name: "flame" }
                    ItemDelegate { Layout.fillWidth: true; text: "Pork shoulder"; icon.name: "flame"; highlighted: true }
                    MenuSeparator { Layout.fillWidth: true }
                    MenuItem { Layout.fillWidth: true; text: "Show readings"; checkable: true; checked: true }
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.spacing.large

        WorkspaceSectionHeading { Layout.fillWidth: true; title: "Dialogs and popups" }
        // Room for a dialog and a tooltip shown in place, as a window shows them.
        Item {
            id: popupStage
            Layout.fillWidth: true
            Layout.preferredHeight: stagedDialog.implicitHeight + Theme.spacing.section

            Dialog {
                id: stagedDialog
                objectName: "stagedDialog"
                title: "Delete your account?"
                // Open once the page is in a window, where a dialog opens.
                visible: popupStage.Window.window !== null
                modal: false
                closePolicy: Popup.NoAutoClose
                Label {
                    width: stagedDialog.availableWidth
                    wrapMode: Text.Wrap
                    text: "This removes your account and signs out your devices. Support submissions remain until their retention period ends."
                }
                footer: DialogButtonBox {
                    Button { text: "Delete Account"; DialogButtonBox.buttonRole: Dialog.DestructiveRole }
                    Button { text: "Cancel"; DialogButtonBox.buttonRole: Dialog.RejectRole }
                }
            }
            Button {
                id: hinted
                x: stagedDialog.width + 8 * Theme.spacing.section
                y: Theme.spacing.section * 2
                text: "Export"
                // Shown once the button is in a window, where the tooltip opens.
                ToolTip.visible: Window.window !== null
                ToolTip.text: "Writes every reading of the smoke to a file"
            }
        }
    }
}
