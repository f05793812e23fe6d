import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Setup

// Names one smoker this run added, then the next one, or the alerts after the last. A step for a
// smoker the run does not hold is empty.
EmberForm {
    id: form

    property SetupFlowModel flow
    property int index: 0
    readonly property string navigationTitle: "Name this smoker"

    objectName: "nameSmokerStep"

    NameSmokerModel {
        id: naming
        objectName: "nameSmokerModel"
        flow: form.flow
        index: form.index
    }
    StackView.onActivating: naming.reset()
    // The name is what the step asks: its field takes the keys.
    StackView.onActivated: nameField.forceActiveFocus()

    EmberListRow {
        visible: naming.exists
        Layout.fillWidth: true
        RowLayout {
            spacing: Theme.spacing.medium
            StyledText {
                text: "Name"
                font: Theme.fonts.text(TextStyle.Footnote)
            }
            TextField {
                id: nameField
                objectName: "smokerName"
                Layout.fillWidth: true
                text: naming.name
                font: Theme.fonts.text(TextStyle.Footnote)
                Accessible.name: "Name"
                onTextEdited: naming.name = text
            }
        }
    }
    StyledText {
        objectName: "smokerSummary"
        visible: naming.exists
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.small
        Layout.leftMargin: Theme.spacing.large
        Layout.rightMargin: Theme.spacing.large
        text: naming.summaryLine
        textStyle: TextStyle.Footnote
        color: Theme.palette.inkSecondary
        wrapMode: Text.Wrap
    }
    EmberListRow {
        objectName: "nameProblemSection"
        visible: naming.exists && naming.problem !== ""
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.section
        ProblemLine {
            objectName: "nameProblem"
            showsSymbol: false
            text: naming.problem
            textStyle: TextStyle.Body
        }
    }
    ColumnLayout {
        visible: naming.exists
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.section
        spacing: 10
        Button {
            objectName: "saveName"
            Layout.fillWidth: true
            Look.variant: Look.EmberPrimary
            Look.minimumHeight: Theme.controlHeight.medium
            enabled: !naming.saving
            text: "Save"
            Accessible.name: text
            onClicked: naming.save()
        }
        Button {
            objectName: "useTheseNames"
            Layout.fillWidth: true
            Look.variant: Look.EmberFill
            Look.minimumHeight: Theme.controlHeight.small
            text: "Use These Names"
            Accessible.name: text
            onClicked: naming.useAll()
        }
    }
}
