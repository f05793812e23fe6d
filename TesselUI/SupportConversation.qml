import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TesselUI

// One support ticket as a conversation: its subject, reference and status, the messages newest
// first with their authors, times and attachments, and replying, closing or reopening it. Kept
// fresh while its window is in front.
SupportSheet {
    id: conversation

    required property SupportModel support
    required property string ticketID
    property string downloadError
    property bool replying: false
    readonly property var ticket: work.shownTicket
    readonly property bool showsTicket: ticket !== undefined && ticket.id === ticketID
    readonly property bool windowActive: scroll.Window.active && Application.state === Qt.ApplicationActive
    // What became of the last attachment shown: "opened", "revealed", "folder" or "failed".
    property string lastAttachmentShown

    function download(fileID) {
        const result = work.downloadAttachment(fileID);
        result.settled.connect(() => {
            if (result.succeeded)
                AttachmentOpener.show(result.value);
            else if (result.failed)
                conversation.downloadError = result.failure;
        });
    }
    function reply() {
        work.openDraft(conversation.ticketID);
        conversation.replying = true;
    }

    objectName: "supportConversation"
    sheetTitle: qsTr("Support Ticket")
    minWidth: 560
    idealWidth: 680
    minHeight: 600

    SupportActions {
        id: work

        support: conversation.support
    }
    // This qmllint cannot follow the list models to their Qt base.
    // qmllint disable
    SupportMessageListModel {
        id: messages

        support: conversation.support
    }
    // qmllint enable
    TicketRefresher {
        objectName: "ticketRefresher"
        support: conversation.support
        ticketID: conversation.ticketID
        windowActive: conversation.windowActive
    }
    SupportFonts {
        id: fonts
    }
    Connections {
        target: AttachmentOpener

        function onShown(path, how) {
            conversation.lastAttachmentShown = how;
        }
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        contentWidth: availableWidth
        contentHeight: thread.implicitHeight + 40

        ColumnLayout {
            id: thread

            x: 20
            y: 20
            width: scroll.availableWidth - 40
            spacing: 18

            Label {
                objectName: "ticketSubject"
                visible: conversation.showsTicket
                text: conversation.showsTicket ? conversation.ticket.subject : ""
                font: fonts.title
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Layout.fillWidth: true
            }
            RowLayout {
                visible: conversation.showsTicket
                spacing: 8
                Layout.fillWidth: true

                Label {
                    objectName: "ticketReference"
                    text: conversation.showsTicket ? conversation.ticket.reference : ""
                    font: fonts.monoCallout
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "ticketStatus"
                    text: conversation.showsTicket ? conversation.ticket.statusTitle : ""
                }
            }
            RowLayout {
                visible: conversation.showsTicket
                spacing: 12

                SupportButton {
                    supportStyle: conversation.supportStyle
                    primary: true
                    buttonName: "support.reply"
                    text: qsTr("Reply")
                    onClicked: conversation.reply()
                }
                Button {
                    objectName: "ticketState"
                    readonly property bool closed: conversation.showsTicket && conversation.ticket.isClosed

                    text: closed ? qsTr("Reopen Ticket") : qsTr("Close Ticket")
                    enabled: !conversation.support.isSending
                    Accessible.name: text
                    onClicked: closed ? work.setTicketClosed(false) : closeConfirmation.open()
                }
            }
            LayoutRepeater {
                model: conversation.showsTicket ? messages : null

                // A delegate reaches its view by id, which this qmllint cannot follow.

                // qmllint disable unqualified

                delegate: SupportPanelFrame {
                    id: message

                    required property string id
                    required property string authorName
                    required property string body
                    required property var createdAt
                    required property var attachments

                    objectName: "message"
                    supportStyle: conversation.supportStyle
                    spacing: 8

                    RowLayout {
                        spacing: 8
                        Layout.fillWidth: true

                        Label {
                            objectName: "messageAuthor"
                            text: message.authorName
                            font: fonts.headline
                            Layout.fillWidth: true
                        }
                        Label {
                            objectName: "messageTime"
                            visible: text !== ""
                            text: SupportViewText.dateTime(message.createdAt)
                            font: fonts.caption
                            color: message.palette.placeholderText
                        }
                    }
                    TextEdit {
                        objectName: "messageBody"
                        // A message of attachments alone has no text.
                        visible: text !== ""
                        text: message.body
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        color: message.palette.text
                        font: fonts.body
                        Layout.fillWidth: true
                    }
                    LayoutRepeater {
                        model: message.attachments

                        // A delegate reaches its view by id, which this qmllint cannot follow.

                        // qmllint disable unqualified

                        delegate: RowLayout {
                            id: attachment

                            required property var modelData
                            readonly property var row: SupportViewText.attachmentRow(modelData)

                            objectName: "attachment"
                            spacing: 8
                            Layout.fillWidth: true

                            Label {
                                objectName: "attachmentTitle"
                                text: attachment.row.title
                                elide: Text.ElideMiddle
                                Layout.fillWidth: true
                            }
                            Label {
                                text: attachment.row.size
                                font: fonts.caption
                                color: attachment.palette.placeholderText
                            }
                            Button {
                                objectName: "attachmentButton"
                                visible: attachment.row.hasButton
                                text: attachment.row.buttonTitle
                                enabled: attachment.row.buttonEnabled
                                Accessible.name: attachment.row.buttonName
                                onClicked: conversation.download(attachment.modelData.id)
                            }
                        }
                    }
                }
            }
            Button {
                objectName: "loadOlderMessages"
                visible: conversation.showsTicket && work.hasOlderMessages
                text: qsTr("Load Older Messages")
                Accessible.name: text
                onClicked: work.loadOlderMessages()
            }
            RowLayout {
                objectName: "ticketLoading"
                visible: !conversation.showsTicket && conversation.support.ticketError === ""
                spacing: 8

                BusyIndicator {
                    running: parent.visible
                    Layout.preferredWidth: 24
                    Layout.preferredHeight: 24
                }
                Label {
                    text: qsTr("Loading ticket…")
                }
            }
            ColumnLayout {
                visible: conversation.support.ticketError !== ""
                spacing: 8
                Layout.fillWidth: true

                TextEdit {
                    objectName: "ticketError"
                    text: conversation.support.ticketError
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    color: "#d93a34"
                    font: fonts.body
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "ticketTryAgain"
                    text: qsTr("Try Again")
                    Accessible.name: text
                    onClicked: work.open(conversation.ticketID)
                }
            }
            TextEdit {
                objectName: "downloadError"
                visible: text !== ""
                text: conversation.downloadError
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: "#d93a34"
                font: fonts.body
                Layout.fillWidth: true
            }
        }
    }

    actions: [
        Button {
            objectName: "conversationDone"
            text: qsTr("Done")
            Accessible.name: text
            onClicked: conversation.close()
        }
    ]

    Dialog {
        id: closeConfirmation

        objectName: "closeTicketDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: qsTr("Close this ticket?")

        Label {
            text: qsTr("Your conversation stays available. You can reopen the ticket later.")
            wrapMode: Text.Wrap
            width: closeConfirmation.availableWidth

        }

        footer: DialogButtonBox {
            standardButtons: Dialog.Cancel

            Button {
                objectName: "confirmCloseTicket"
                text: qsTr("Close Ticket")
                DialogButtonBox.buttonRole: Dialog.AcceptRole
            }
        }
        onAccepted: work.setTicketClosed(true)
    }
    Loader {
        active: conversation.replying
        // qmllint disable unqualified
        sourceComponent: SupportComposer {
            Component.onCompleted: open()
            support: conversation.support
            isNew: false
            supportStyle: conversation.supportStyle
            onClosed: conversation.replying = false
        }
    }
}
