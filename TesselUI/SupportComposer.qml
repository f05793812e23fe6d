import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TesselUI

// The sheet in which the user writes a new ticket or a reply, attaches files, chooses whether
// diagnostic logs go along, and sends it. It edits only the support model's open draft, which the
// model keeps, so closing the sheet loses nothing unless the user discards it.
SupportSheet {
    id: composer

    required property SupportModel support
    property bool isNew: true
    // The last sentence said to assistive technology with high priority.
    property string announcement
    property int pickRequest: -1

    function announce(text) {
        if (text === "")
            return;
        composer.announcement = text;
        announcer.text = text;
    }
    function cancel() {
        if (draft.isSending) {
            work.cancelSending();
            composer.close();
        } else if (draft.cancelAsksToKeep) {
            keepDialog.open();
        } else {
            composer.close();
        }
    }
    function sendDraft() {
        const result = work.send();
        result.settled.connect(() => {
            if (result.succeeded) {
                composer.announce(composer.isNew ? qsTr("Ticket created.") : qsTr("Reply sent."));
                composer.close();
            } else {
                composer.announce(draft.error);
            }
        });
    }

    objectName: "supportComposer"
    // The text is what the sheet is for: the subject of a new ticket, else the message, takes the keys.
    onOpened: {
        if (composer.isNew && draft.textEnabled)
            subjectField.focusField();
        else
            messageEditor.area.forceActiveFocus();
    }
    sheetTitle: draft.title
    minWidth: 500
    idealWidth: 580
    minHeight: 560
    mayDismiss: draft.mayDismiss

    SupportComposerState {
        id: draft

        support: composer.support
        isNew: composer.isNew
    }
    SupportActions {
        id: work

        support: composer.support
    }
    // This qmllint cannot follow the list models to their Qt base.
    // qmllint disable
    SupportDraftFileListModel {
        id: fileList

        support: composer.support
    }
    // qmllint enable
    SupportFonts {
        id: fonts
    }
    Connections {
        target: OpenFiles

        function onChosen(request, files) {
            if (request !== composer.pickRequest)
                return;
            const result = work.addFiles(files);
            result.settled.connect(() => composer.announce(draft.error));
        }
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        contentWidth: availableWidth
        enabled: !draft.isSending

        Item {
            width: scroll.availableWidth
            implicitHeight: form.implicitHeight + 40

            ColumnLayout {
                id: form

                x: 20
                y: 20
                width: parent.width - 40
                spacing: 18

                Label {
                    visible: composer.isNew
                    text: qsTr("Subject")
                    font: fonts.headline
                    Accessible.role: Accessible.Heading
                }
                SupportField {
                    id: subjectField

                    visible: composer.isNew
                    supportStyle: composer.supportStyle
                    fieldName: "support.subject"
                    text: draft.subject
                    placeholderText: qsTr("Briefly describe the problem")
                    accessibleName: qsTr("Subject")
                    fieldEnabled: draft.textEnabled
                    onEdited: text => work.updateDraftSubject(text)
                    onAccepted: messageEditor.area.forceActiveFocus()
                }
                Label {
                    text: qsTr("Message")
                    font: fonts.headline
                    Accessible.role: Accessible.Heading
                }
                ParagraphEditor {
                    id: messageEditor

                    objectName: "support.message"
                    prompt: draft.prompt
                    text: draft.body
                    minimumLines: 5
                    enabled: draft.textEnabled
                    Accessible.name: draft.messageName
                    onEdited: text => work.updateDraftBody(text)
                }
                Label {
                    text: qsTr("Attachments")
                    font: fonts.headline
                    Accessible.role: Accessible.Heading
                }
                Button {
                    objectName: "support.attach"
                    text: qsTr("Attach Files")
                    enabled: draft.attachEnabled
                    Accessible.name: text
                    onClicked: composer.pickRequest = OpenFiles.choose(qsTr("Attach Files"))
                }
                LayoutRepeater {
                    model: fileList

                    // A delegate reaches its view by id, which this qmllint cannot follow.

                    // qmllint disable unqualified

                    delegate: RowLayout {
                        id: fileRow

                        required property string id
                        required property string name
                        required property double bytes
                        required property bool isUploaded
                        required property var failure

                        objectName: "draftFile"
                        spacing: 8
                        Layout.fillWidth: true

                        ColumnLayout {
                            spacing: 2
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop

                            Label {
                                objectName: "draftFileName"
                                text: fileRow.name
                                elide: Text.ElideMiddle
                                Layout.fillWidth: true
                            }
                            Label {
                                text: SupportViewText.byteCount(fileRow.bytes)
                                font: fonts.caption
                                color: fileRow.palette.placeholderText
                            }
                            Label {
                                objectName: "draftFileState"
                                visible: text !== ""
                                text: fileRow.failure !== undefined ? fileRow.failure : (fileRow.isUploaded ? qsTr("Ready to send") : "")
                                font: fonts.caption
                                color: fileRow.failure !== undefined ? "#d93a34" : fileRow.palette.placeholderText
                                wrapMode: Text.Wrap
                                Layout.fillWidth: true
                            }
                        }
                        Button {
                            text: qsTr("Remove")
                            enabled: !draft.isSending
                            Accessible.name: qsTr("Remove %1").arg(fileRow.name)
                            Layout.alignment: Qt.AlignTop
                            onClicked: work.removeFile(fileRow.id)
                        }
                    }
                }
                Label {
                    text: qsTr("Selected files go to Halvo Support. Check them for private information before sending.")
                    font: fonts.caption
                    color: composer.palette.placeholderText
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Label {
                    text: qsTr("Diagnostic Logs")
                    font: fonts.headline
                    Accessible.role: Accessible.Heading
                }
                ColumnLayout {
                    visible: composer.support.diagnostics !== null
                    spacing: 10
                    Layout.fillWidth: true

                    Switch {
                        objectName: "support.includeLogs"
                        text: qsTr("Include Diagnostic Logs")
                        checked: composer.support.includesDiagnostics
                        enabled: draft.attachEnabled
                        Accessible.name: text
                        onToggled: composer.support.includesDiagnostics = checked
                    }
                    RowLayout {
                        visible: composer.support.includesDiagnostics
                        spacing: 10

                        Label {
                            text: qsTr("Timeframe")
                        }
                        ComboBox {
                            objectName: "support.timeframe"
                            model: SupportViewText.timeframes()
                            textRole: "title"
                            valueRole: "value"
                            // Chosen once its rows exist.
                            Component.onCompleted: currentIndex = Qt.binding(() => indexOfValue(composer.support.timeframe))
                            Layout.preferredWidth: Math.max(implicitWidth, 200)
                            Accessible.name: qsTr("Timeframe")
                            onActivated: composer.support.timeframe = currentValue
                        }
                    }
                    Label {
                        visible: composer.support.includesDiagnostics
                        text: qsTr("Includes a device report and available logs. Credentials in generated text are redacted. Selected files keep their original contents.")
                        font: fonts.caption
                        color: composer.palette.placeholderText
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
                RowLayout {
                    visible: draft.progress !== ""
                    spacing: 8

                    BusyIndicator {
                        running: parent.visible
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                    }
                    Label {
                        objectName: "support.progress"
                        text: draft.progress
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
                TextEdit {
                    objectName: "support.error"
                    visible: text !== ""
                    text: draft.error
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    color: "#d93a34"
                    font: fonts.body
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "support.note"
                    visible: text !== ""
                    text: draft.note
                    font: fonts.callout
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
        }
    }

    actions: [
        Button {
            objectName: "support.cancel"
            text: qsTr("Cancel")
            Accessible.name: text
            onClicked: composer.cancel()
        },
        SupportButton {
            supportStyle: composer.supportStyle
            primary: true
            buttonName: "support.send"
            text: draft.primaryTitle
            buttonEnabled: draft.canSend
            onClicked: composer.sendDraft()
        }
    ]

    // Where the sheet may not simply be dismissed, Escape does what Cancel does: it asks whether to
    // keep the draft. Not while a send runs, which only Cancel stops.
    Shortcut {
        sequence: "Escape"
        enabled: composer.opened && !draft.mayDismiss && !draft.isSending
        onActivated: composer.cancel()
    }

    Label {
        id: announcer

        visible: false
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
    Dialog {
        id: keepDialog

        objectName: "keepDraftDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: qsTr("Keep this draft?")

        footer: DialogButtonBox {
            Button {
                objectName: "keepDraft"
                text: qsTr("Keep Draft")
                DialogButtonBox.buttonRole: Dialog.AcceptRole
            }
            Button {
                objectName: "discardDraft"
                text: qsTr("Discard")
                DialogButtonBox.buttonRole: Dialog.DestructiveRole
                onClicked: {
                    work.discardDraft();
                    keepDialog.close();
                    composer.close();
                }
            }
        }
        onAccepted: composer.close()
    }
}
