import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TesselUI

// A short problem report. The host keeps the form's state and sends it: the section shows what it
// is given and reports edits, the description cut to what the service accepts.
ColumnLayout {
    id: section

    required property AccountModel model
    property string description
    property string email
    property bool isSending: false
    property bool isBlocked: false
    // Empty: no message.
    property string message
    property string explanation

    // A footnote stands to the body text as 10 to 13, whatever size the host's style gives the body.
    readonly property int footnotePixelSize: Math.round(header.fontInfo.pixelSize * 10 / 13)

    signal descriptionEdited(string description)
    signal emailEdited(string email)
    signal send()

    objectName: "supportSection"
    spacing: 6

    Label {
        id: header

        objectName: "supportHeader"
        text: qsTr("Support")
        textFormat: Text.PlainText
        font.bold: true
    }
    ColumnLayout {
        objectName: "supportForm"
        visible: section.model.diagnosticsEnabled
        Layout.fillWidth: true

        // Three lines high at first, growing to six, then scrolling.
        ScrollView {
            readonly property real lineHeight: fontMetrics.lineSpacing

            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(Math.max(descriptionField.contentHeight, 3 * lineHeight), 6 * lineHeight)
                                    + descriptionField.topPadding + descriptionField.bottomPadding

            TextArea {
                id: descriptionField

                objectName: "descriptionField"
                placeholderText: qsTr("What happened?")
                text: section.description
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                // Typed or given by the host, a description longer than the service takes goes back
                // cut. The host's own value is answered once its binding has settled.
                function reportHostDescription() {
                    const clamped = AccountPaneText.clampedDescription(section.description);
                    if (clamped !== section.description)
                        section.descriptionEdited(clamped);
                }

                onTextChanged: {
                    if (text === section.description) {
                        hostDescriptionCheck.restart();
                        return;
                    }
                    section.descriptionEdited(AccountPaneText.clampedDescription(text));
                }

                Timer {
                    id: hostDescriptionCheck

                    interval: 0
                    onTriggered: descriptionField.reportHostDescription()
                }
                FontMetrics {
                    id: fontMetrics
                    font: descriptionField.font
                }
            }
        }
        TextField {
            objectName: "emailField"
            placeholderText: qsTr("Reply email (optional)")
            text: section.email
            Layout.fillWidth: true
            onTextEdited: section.emailEdited(text)
        }
        Label {
            objectName: "explanation"
            text: section.explanation
            textFormat: Text.PlainText
            font.pixelSize: section.footnotePixelSize
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Button {
            objectName: "sendToSupport"
            text: section.isSending ? qsTr("Sending…") : qsTr("Send to Support")
            enabled: !section.isSending && section.model.isOnline && !section.isBlocked
                     && !AccountPaneText.isBlank(section.description)
            onClicked: section.send()
        }
        Label {
            objectName: "supportMessage"
            visible: text !== ""
            text: section.message
            textFormat: Text.PlainText
            font.pixelSize: section.footnotePixelSize
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
    Label {
        objectName: "supportUploadsUnavailable"
        visible: !section.model.diagnosticsEnabled
        text: AccountPaneText.supportUploadsUnavailable
        textFormat: Text.PlainText
    }
    Label {
        objectName: "deviceLine"
        text: qsTr("Device: %1").arg(section.model.deviceShortID)
        textFormat: Text.PlainText
        font.pixelSize: section.footnotePixelSize
        opacity: 0.7
    }
}
