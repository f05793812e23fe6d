import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TesselUI

// The diagnostic logs section a host screen embeds: the logging switch, "Send Logs…" with its send
// sheet, the reference of the last report sent and any problem storing logs.
SupportPanelFrame {
    id: section

    required property DiagnosticSupportModel model
    property bool isComposing: false

    objectName: "diagnosticSupportView"
    spacing: 16

    // Each showing reads the log status once; a model given after creation counts as a showing.
    Component.onCompleted: {
        if (section.model)
            section.model.startRefreshStatus();
    }
    onModelChanged: {
        if (section.model)
            section.model.startRefreshStatus();
    }

    SupportFonts {
        id: fonts
    }
    Switch {
        objectName: "support.logging"
        text: qsTr("Save Diagnostic Logs")
        checked: !!section.model && section.model.loggingEnabled
        Accessible.name: text
        onToggled: section.model.setLogging(checked)
    }
    SupportButton {
        visible: !!section.model && section.model.diagnosticsEnabled
        supportStyle: section.supportStyle
        primary: true
        buttonName: "support.compose"
        text: qsTr("Send Logs…")
        buttonEnabled: !!section.model && !section.model.isSending
        onClicked: {
            section.model.beginComposing();
            section.isComposing = true;
        }
    }
    RowLayout {
        objectName: "support.sent"
        visible: !!section.model && section.model.sentReference !== ""
        spacing: 12
        Layout.fillWidth: true

        Label {
            text: qsTr("Sent to Support")
            Layout.fillWidth: true
        }
        TextEdit {
            objectName: "sentReference"
            text: section.model ? section.model.sentReference : ""
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            color: section.palette.placeholderText
            font: fonts.body
        }
    }
    RowLayout {
        objectName: "storageIssue"
        visible: !!section.model && section.model.storageIssue !== ""
        spacing: 6
        Layout.fillWidth: true

        Label {
            text: "⚠"
            font: fonts.callout
            Accessible.ignored: true
        }
        Label {
            text: section.model ? section.model.storageIssue : ""
            font: fonts.callout
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
    Loader {
        active: section.isComposing
        // qmllint disable unqualified
        sourceComponent: DiagnosticSendSheet {
            Component.onCompleted: open()
            model: section.model
            supportStyle: section.supportStyle
            onClosed: section.isComposing = false
        }
    }
}
