import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Cinderly.DesignSystem
import Cinderly.LiveDevice

// The grill's power, fan, auger, igniter and light from the latest reading; a click shows the
// errors it reports on a second line. It starts collapsed each time it is made.
// A label reads the line's list, which this qmllint cannot follow into a delegate.
// qmllint disable unqualified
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
                // By count, so that a reading that turns the fan or the auger on or off updates
                // its label in place instead of making every label again.
                Repeater {
                    model: line.labels.length
                    delegate: Row {
                        id: stateLabel
                        required property int index
                        readonly property var label: line.labels[index] ?? ({})
                        spacing: 3
                        Symbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: stateLabel.label.symbol ?? ""
                            size: Theme.fonts.text(TextStyle.Footnote).pixelSize
                            symbolScale: SymbolScale.Small
                            color: stateLabel.label.on ? Theme.palette.ink : Theme.palette.inkSecondary
                        }
                        Text {
                            objectName: "stateLabel" + stateLabel.index
                            text: stateLabel.label.text ?? ""
                            textFormat: Text.PlainText
                            font: Theme.fonts.text(TextStyle.Footnote)
                            color: stateLabel.label.on ? Theme.palette.ink : Theme.palette.inkSecondary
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
