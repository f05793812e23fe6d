import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// Ember text, surfaces and buttons.
ColumnLayout {
    spacing: 14

    WorkspaceSectionHeading { Layout.fillWidth: true; title: "Ember" }
    GridLayout {
        Layout.fillWidth: true
        columns: Theme.accessibilitySize ? 1 : 3
        columnSpacing: 16
        rowSpacing: 16

        EmberCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            ColumnLayout {
                spacing: 8
                EmberCap { text: "Pit"; symbol: "flame" }
                EmberHeading { title: "Brisket"; aside: "Probe 1" }
                EmberDuration { seconds: 3660; size: 28 }
                EmberNumericTransition { text: "225°"; value: 225 }
                RowLayout {
                    spacing: 8
                    EmberSwatch { color: Theme.palette.seriesRed }
                    EmberSwatch { color: Theme.palette.seriesBlue; dashed: true }
                    EmberDeviceKey { position: 2; color: Theme.palette.seriesYellow }
                }
            }
        }
        EmberCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            ColumnLayout {
                spacing: 10
                Button { text: "Start smoke"; icon.name: "play"; Look.variant: Look.EmberPrimary; Look.minimumHeight: Theme.controlHeight.medium }
                Button { text: "Start on every smoker"; Layout.fillWidth: true; Look.variant: Look.EmberPrimary; Look.minimumHeight: Theme.controlHeight.medium }
                Button { text: "Edit"; icon.name: "pencil"; Look.variant: Look.EmberFill }
                Button { text: "Add"; Look.variant: Look.EmberPrimary }
                Button { text: "Disabled"; enabled: false; Look.variant: Look.EmberPrimary }
            }
        }
        EmberCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            ColumnLayout {
                spacing: 10
                Flow {
                    Layout.fillWidth: true
                    spacing: 6
                    EmberChip { text: "Brisket"; symbol: "fork.knife" }
                    EmberChip { text: "12 lb" }
                }
                EmberListRow {
                    Layout.fillWidth: true
                    StyledText { text: "A list row" }
                }
                GlassGroup {
                    GlassCapsule { implicitWidth: 140; implicitHeight: Theme.controlHeight.large }
                }
            }
        }
    }
}
