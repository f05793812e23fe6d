import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Fleet
import Cinderly.Theme
import Cinderly.Setup

// The Pit Boss sign-in. What is typed lives in the flow's linking, so going back here shows the
// e-mail again; the password is gone after every attempt.
EmberForm {
    id: form

    property SetupFlowModel flow
    readonly property string navigationTitle: "Link your Pit Boss account"
    readonly property PitBossLinking linking: flow ? flow.linking.linking : null

    objectName: "linkPitBossStep"

    function focusFirstField() {
        if (linking && linking.email === "")
            emailField.forceActiveFocus();
    }
    Component.onCompleted: focusFirstField()
    StackView.onActivated: focusFirstField()

    EmberListRow {
        Layout.fillWidth: true
        ColumnLayout {
            spacing: Theme.spacing.medium
            TextField {
                id: emailField
                objectName: "linkEmail"
                Layout.fillWidth: true
                placeholderText: "Pit Boss email"
                text: form.linking ? form.linking.email : ""
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                Accessible.name: "Pit Boss email"
                onTextEdited: form.linking.email = text
                onAccepted: passwordField.forceActiveFocus()
            }
            TextField {
                id: passwordField
                objectName: "linkPassword"
                Layout.fillWidth: true
                placeholderText: "Pit Boss password"
                echoMode: TextInput.Password
                text: form.linking ? form.linking.password : ""
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                Accessible.name: "Pit Boss password"
                onTextEdited: form.linking.password = text
                onAccepted: form.flow.startLinking()
            }
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.medium
        Layout.leftMargin: Theme.spacing.large
        Layout.rightMargin: Theme.spacing.large
        spacing: 6

        StyledText {
            Layout.fillWidth: true
            text: "Cinderly keeps your Pit Boss sign-in encrypted and uses it only to reach your grills."
            textStyle: TextStyle.Footnote
            color: Theme.palette.inkSecondary
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "linkWhy"
            flat: true
            padding: 0
            horizontalPadding: 0
            text: "Why does Cinderly need this?"
            font: Theme.fonts.text(TextStyle.Footnote, Font.DemiBold)
            Accessible.name: text
            onClicked: form.linking.explaining = !form.linking.explaining
        }
        StyledText {
            objectName: "linkExplanation"
            visible: form.linking && form.linking.explaining
            Layout.fillWidth: true
            text: "Cinderly reaches your grill through the same service the Pit Boss app uses. Saving your sign-in lets it keep working without asking you again, and find grills you add later."
            textStyle: TextStyle.Footnote
            color: Theme.palette.inkSecondary
            wrapMode: Text.Wrap
        }
    }
    EmberListRow {
        objectName: "linkProblemSection"
        visible: form.linking && form.linking.problem !== ""
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.section
        ColumnLayout {
            spacing: Theme.spacing.medium
            ProblemLine {
                objectName: "linkProblem"
                Layout.fillWidth: true
                text: form.linking ? form.linking.problem : ""
                textStyle: TextStyle.Body
            }
            Button {
                objectName: "showGrills"
                visible: form.flow && form.flow.existingAccountID !== ""
                text: "Show Grills"
                Accessible.name: text
                onClicked: form.flow.showGrills()
            }
        }
    }
    Button {
        objectName: "linkAccount"
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing.section
        Look.variant: Look.EmberPrimary
        Look.minimumHeight: Theme.controlHeight.medium
        enabled: form.linking && form.linking.canLink
        text: form.linking && form.linking.working ? "Signing in to Pit Boss…" : "Link Account"
        Accessible.name: text
        onClicked: form.flow.startLinking()

        BusyIndicator {
            objectName: "linkProgress"
            visible: form.linking && form.linking.working
            running: visible
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacing.large
            height: parent.height * 0.6
            width: height
        }
    }
}
