import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Cinderly.DesignSystem
import Cinderly.LiveDevice

// The grill's power, fan, auger, igniter and light from the latest reading; a click shows the
// errors it reports on a second line. It starts collapsed each time it is made.
T.AbstractButton {
    id: line

    // Each { text, symbol, on }.
    property var labels: []
    property string errorLine
    property bool expanded: false

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: labels.map(label => label.text).join(", ") + (expanded ? ". " + errorLine : "")
    onClicked: expanded = !expanded

    contentItem: ColumnLayout {
        id: content
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            // The labels wrap at a large text size rather than run past the edge.
            FlowLayout {
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredWidth: 0
                spacing: 10
                Repeater {
                    model: line.labels
                    delegate: Row {
                        id: stateLabel
                        required property var modelData
                        spacing: 3
                        Symbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: stateLabel.modelData.symbol
                            size: Theme.fonts.text(TextStyle.Footnote).pixelSize
                            symbolScale: SymbolScale.Small
                            color: stateLabel.modelData.on ? Theme.palette.ink : Theme.palette.inkSecondary
                        }
                        Text {
                            text: stateLabel.modelData.text
                            textFormat: Text.PlainText
                            font: Theme.fonts.text(TextStyle.Footnote)
                            color: stateLabel.modelData.on ? Theme.palette.ink : Theme.palette.inkSecondary
                        }
                    }
                }
            }
            Symbol {
                Layout.alignment: Qt.AlignTop
                name: line.expanded ? "chevron.up" : "chevron.down"
                size: Theme.fonts.text(TextStyle.Caption).pixelSize
                color: Theme.palette.inkTertiary
            }
        }
        Text {
            objectName: "grillErrorLine"
            Layout.fillWidth: true
            visible: line.expanded
            text: line.errorLine
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.fonts.text(TextStyle.Footnote)
            color: Theme.palette.inkSecondary
        }
    }
    background: Item {
        FocusRing { shown: line.visualFocus; ringRadius: 8 }
    }
}
