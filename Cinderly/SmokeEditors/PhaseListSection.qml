import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.ServePlanning
import Cinderly.SmokeEditors

// The phases of a smoke in order, each with its length and start; one at a time opens to change
// its kind, name and duration and, for a smoke that already happened, whether and when it started.
// Delegates read the ids of the file, which this qmllint cannot follow into a component.
// qmllint disable unqualified
SheetSection {
    id: section

    required property PhaseListEditing phases
    property string openID

    title: "Phases"
    footer: phases.footer
    problem: phases.timingProblem

    LayoutRepeater {
        model: section.phases.rows
        delegate: ColumnLayout {
            id: row

            required property var modelData
            required property int index
            readonly property bool open: section.openID === modelData.id

            Layout.fillWidth: true
            spacing: Theme.spacing.regular

            AbstractButton {
                id: phaseButton
                objectName: row.modelData.identifier
                Layout.fillWidth: true
                implicitHeight: Math.max(summary.implicitHeight, Theme.controlHeight.medium)
                Accessible.role: Accessible.Button
                Accessible.name: row.modelData.shownName
                Accessible.description: row.open ? "Closes the phase." : "Edits the phase."
                onClicked: section.openID = row.open ? "" : row.modelData.id
                background: Item {
                    FocusRing {
                        shown: phaseButton.visualFocus
                        inside: true
                        ringRadius: Theme.radius.small
                    }
                }
                contentItem: RowLayout {
                    id: summary
                    spacing: Theme.spacing.regular
                    Text {
                        Layout.fillWidth: true
                        text: row.modelData.shownName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.fonts.sized(13)
                        color: Theme.palette.ink
                    }
                    Text {
                        objectName: "phaseDuration"
                        text: row.modelData.durationText
                        textFormat: Text.PlainText
                        font: Theme.fonts.sized(12)
                        color: Theme.palette.inkSecondary
                    }
                    Text {
                        objectName: "phaseSkipped"
                        visible: row.modelData.skipped
                        text: "Skipped"
                        textFormat: Text.PlainText
                        font: Theme.fonts.sized(12)
                        color: Theme.palette.inkSecondary
                    }
                    ColumnLayout {
                        visible: row.modelData.hasStart
                        Layout.minimumWidth: Theme.iconBox.control
                        spacing: Theme.spacing.xxsmall
                        Text {
                            visible: section.phases.showsActualTimes
                            Layout.alignment: Qt.AlignRight
                            text: row.modelData.dayText || ""
                            textFormat: Text.PlainText
                            font: Theme.fonts.sized(11)
                            color: Theme.palette.inkSecondary
                        }
                        Text {
                            objectName: "phaseStart"
                            Layout.alignment: Qt.AlignRight
                            text: row.modelData.startTime || ""
                            textFormat: Text.PlainText
                            font: Theme.fonts.numeral(17, Font.DemiBold, TextStyle.Body)
                            color: Theme.palette.ink
                        }
                    }
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: rowMenu.popup()
                }
                Menu {
                    id: rowMenu
                    MenuItem {
                        text: "Move Up"
                        enabled: !row.modelData.first
                        onTriggered: section.phases.move(row.index, row.index - 1)
                    }
                    MenuItem {
                        text: "Move Down"
                        enabled: !row.modelData.last
                        onTriggered: section.phases.move(row.index, row.index + 1)
                    }
                    MenuItem {
                        objectName: "removePhase"
                        text: "Remove"
                        Look.destructive: true
                        onTriggered: section.phases.remove(row.index)
                    }
                }
            }
            ColumnLayout {
                objectName: "phaseEditor"
                visible: row.open
                Layout.fillWidth: true
                spacing: Theme.spacing.regular
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.regular
                    ComboBox {
                        objectName: "phaseKind"
                        model: section.phases.kinds
                        textRole: "title"
                        valueRole: "kind"
                        currentIndex: indexOfValue(row.modelData.kind)
                        Accessible.name: "Kind, " + row.modelData.kindTitle
                        onActivated: section.phases.setKind(row.index, currentValue)
                    }
                    TextField {
                        objectName: "phaseName"
                        Layout.fillWidth: true
                        placeholderText: "Name"
                        text: row.modelData.name
                        Accessible.name: "Name"
                        onTextEdited: {
                            section.phases.setName(row.index, text);
                            text = Qt.binding(function() { return row.modelData.name; });
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.xxlarge
                    Accessible.role: Accessible.Grouping
                    Accessible.name: row.modelData.spokenDuration
                    SpinBox {
                        objectName: "duration-hours"
                        from: 0
                        to: 72
                        value: row.modelData.hours
                        textFromValue: function(value) { return value + " h"; }
                        valueFromText: function(text) { return parseInt(text); }
                        Accessible.name: "Hours"
                        onValueModified: section.phases.setHours(row.index, value)
                    }
                    SpinBox {
                        objectName: "duration-minutes"
                        from: 1
                        to: 4320
                        stepSize: 5
                        value: row.modelData.totalMinutes
                        textFromValue: function(value) { return (value % 60) + " min"; }
                        valueFromText: function(text) { return row.modelData.hours * 60 + parseInt(text); }
                        Accessible.name: "Minutes"
                        Accessible.description: (value % 60) + " minutes"
                        onValueModified: section.phases.setMinutes(row.index, value)
                    }
                }
                Switch {
                    objectName: "phaseStarted"
                    visible: section.phases.showsActualTimes
                    Layout.fillWidth: true
                    text: "Started"
                    checked: row.modelData.started
                    onToggled: section.phases.setStarted(row.index, checked)
                }
                ZonedDateTimeField {
                    objectName: "phaseStartedAt"
                    visible: section.phases.showsActualTimes && row.modelData.started
                    Layout.fillWidth: true
                    label: "Started at"
                    instant: row.modelData.startMs || 0
                    zoneID: section.phases.zoneID
                    from: section.phases.startRange(row.index).from
                    to: section.phases.startRange(row.index).to
                    onPicked: function(instant) { section.phases.setStart(row.index, instant); }
                }
            }
        }
    }
    Text {
        objectName: "phaseLimit"
        visible: !section.phases.canAdd
        text: "A smoke can have 12 phases."
        textFormat: Text.PlainText
        font: Theme.fonts.sized(11)
        color: Theme.palette.inkSecondary
    }
    Button {
        objectName: "addPhase"
        visible: section.phases.canAdd
        text: "Add Phase"
        icon.name: "plus.circle"
        flat: true
        onClicked: addMenu.popup()
        Menu {
            id: addMenu
            MenuItem {
                text: "Preheat"
                icon.name: "flame"
                onTriggered: section.phases.add("preheat")
            }
            MenuItem {
                text: "Smoke"
                icon.name: "smoke"
                onTriggered: section.phases.add("smoke")
            }
            MenuItem {
                text: "Tenderize"
                icon.name: "shippingbox"
                onTriggered: section.phases.add("tenderize")
            }
            MenuItem {
                text: "Rest"
                icon.name: "bed.double"
                onTriggered: section.phases.add("rest")
            }
            MenuItem {
                text: "Custom"
                icon.name: "circle.dotted"
                onTriggered: section.phases.add("custom")
            }
        }
    }
}
