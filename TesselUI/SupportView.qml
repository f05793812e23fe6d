import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TesselUI

// The support page: a new ticket, earlier tickets with the Active/Closed choice, a ticket's
// conversation or the composer as a sheet, reply notifications, the support website and the
// diagnostic logs saved on this computer. The host gives the support model and, for its own look,
// its support style set (panel, field, primaryButton, secondaryButton, sheet, ticketFilter).
ScrollView {
    id: screen

    required property SupportModel support
    property var supportStyle: null
    readonly property string title: qsTr("Support")
    readonly property var presented: work.presented
    property bool deletingLogs: false

    objectName: "supportView"
    contentWidth: availableWidth
    // Beside the page, the fonts are an item too, so the content's height is not found by itself.
    contentHeight: page.implicitHeight

    SupportActions {
        id: work

        support: screen.support
    }
    SupportScreenState {
        id: state

        support: screen.support
    }
    // This qmllint cannot follow the list models to their Qt base.
    // qmllint disable
    SupportTicketListModel {
        id: ticketList

        support: screen.support
    }
    // qmllint enable
    SupportFonts {
        id: fonts
    }

    Item {
        id: page

        width: screen.availableWidth
        implicitHeight: column.implicitHeight + 40

        ColumnLayout {
            id: column

            x: 20
            y: 20
            width: parent.width - 40
            spacing: 20

            SupportButton {
                supportStyle: screen.supportStyle
                primary: true
                buttonName: "support.newTicket"
                text: qsTr("New Ticket")
                symbol: "square.and.pencil"
                buttonEnabled: work.acceptsNewTickets
                onClicked: {
                    work.openDraft(undefined);
                    work.presentNewTicket();
                }
            }
            Label {
                objectName: "ticketsUnavailable"
                visible: !work.acceptsNewTickets
                text: qsTr("New support tickets are currently unavailable. You can still read and reply to existing tickets.")
                font: fonts.callout
                color: screen.palette.placeholderText
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            RowLayout {
                objectName: "movedTickets"
                visible: work.movedTicketCount !== undefined
                spacing: 8
                Layout.fillWidth: true

                SupportLabel {
                    objectName: "movedTicketsText"
                    symbol: "tray.and.arrow.down"
                    text: work.movedTicketCount !== undefined ? SupportViewText.movedTickets(work.movedTicketCount) : ""
                    font: fonts.callout
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "dismissMovedTickets"
                    text: qsTr("Dismiss")
                    Accessible.name: text
                    onClicked: work.dismissMovedTickets()
                }
            }
            SupportPanelFrame {
                objectName: "ticketsPanel"
                supportStyle: screen.supportStyle
                spacing: 12

                Loader {
                    id: filter

                    objectName: "support.filter"
                    sourceComponent: screen.supportStyle && screen.supportStyle.ticketFilter ? screen.supportStyle.ticketFilter : builtInFilter
                    Layout.fillWidth: true
                    onLoaded: {
                        if (sourceComponent === builtInFilter)
                            return;
                        item.selection = Qt.binding(() => !!screen.support && screen.support.showsClosed);
                        item.selectionChanged.connect(() => {
                            if (screen.support && item.selection !== screen.support.showsClosed)
                                screen.support.showsClosed = item.selection;
                        });
                    }
                }
                SupportLabel {
                    objectName: "signInNotice"
                    visible: state.showsSignInNotice
                    symbol: "person.crop.circle.badge.exclamationmark"
                    text: qsTr("Sign in to see your earlier tickets.")
                    font: fonts.callout
                    Layout.fillWidth: true
                }
                RowLayout {
                    objectName: "ticketsLoading"
                    visible: state.listState === "loading"
                    spacing: 8

                    BusyIndicator {
                        running: parent.visible
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                    }
                    Label {
                        text: qsTr("Loading tickets…")
                    }
                }
                ColumnLayout {
                    objectName: "ticketsEmpty"
                    visible: state.listState === "empty"
                    spacing: 6
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    Layout.bottomMargin: 12

                    SupportSymbol {
                        objectName: "ticketsEmptySymbol"
                        name: "questionmark.bubble"
                        textFont: fonts.largeTitle
                        color: screen.palette.placeholderText
                        Layout.alignment: Qt.AlignHCenter
                        Layout.bottomMargin: 4
                    }
                    Label {
                        text: qsTr("No support tickets yet")
                        font: fonts.title3
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    Label {
                        text: qsTr("Ask a question or report a problem with New Ticket.")
                        color: screen.palette.placeholderText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
                LayoutRepeater {
                    model: ticketList

                    // A delegate reaches its view by id, which this qmllint cannot follow.

                    // qmllint disable unqualified

                    delegate: ColumnLayout {
                        id: row

                        required property string id
                        required property string subject
                        required property string reference
                        required property string statusTitle
                        required property bool unread
                        required property var updatedAt

                        spacing: 8
                        Layout.fillWidth: true

                        ItemDelegate {
                            objectName: "ticketRow"
                            Accessible.name: row.subject
                            Layout.fillWidth: true
                            onClicked: work.present(row.id)

                            contentItem: ColumnLayout {
                                spacing: 5

                                RowLayout {
                                    spacing: 6

                                    SupportSymbol {
                                        objectName: "unreadDot"
                                        visible: row.unread
                                        name: "circle.fill"
                                        textFont: fonts.caption2
                                        color: screen.palette.highlight
                                        Accessible.ignored: false
                                        Accessible.role: Accessible.Indicator
                                        Accessible.name: qsTr("Unread reply")
                                    }
                                    Label {
                                        objectName: "ticketSubject"
                                        text: row.subject
                                        font: fonts.headline
                                        elide: Text.ElideRight
                                        Layout.fillWidth: true
                                    }
                                    Label {
                                        objectName: "ticketStatus"
                                        text: row.statusTitle
                                        font: fonts.caption
                                        color: screen.palette.placeholderText
                                    }
                                }
                                RowLayout {
                                    spacing: 6

                                    Label {
                                        text: row.reference
                                        font: fonts.monoCaption
                                        color: screen.palette.placeholderText
                                        elide: Text.ElideRight
                                        Layout.fillWidth: true
                                    }
                                    Label {
                                        objectName: "ticketDate"
                                        text: SupportViewText.relativeDate(row.updatedAt)
                                        font: fonts.caption
                                        color: screen.palette.placeholderText
                                    }
                                }
                            }
                        }
                        Rectangle {
                            implicitHeight: 1
                            color: screen.palette.mid
                            Layout.fillWidth: true
                        }
                    }
                }
                Button {
                    objectName: "loadMoreTickets"
                    visible: work.hasMoreTickets
                    text: qsTr("Load More")
                    Accessible.name: text
                    onClicked: work.loadMore()
                }
            }
            ColumnLayout {
                visible: !!screen.support && screen.support.listError !== ""
                spacing: 8
                Layout.fillWidth: true

                RowLayout {
                    spacing: 6
                    Layout.fillWidth: true

                    SupportSymbol {
                        objectName: "listErrorSymbol"
                        name: "exclamationmark.triangle"
                        textFont: listError.font
                        color: listError.color
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredHeight: listErrorMetrics.height
                    }
                    TextEdit {
                        id: listError

                        objectName: "listError"
                        text: screen.support ? screen.support.listError : ""
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        color: "#d93a34"
                        font: fonts.body
                        Layout.fillWidth: true
                    }
                    FontMetrics {
                        id: listErrorMetrics

                        font: listError.font
                    }
                }
                Button {
                    objectName: "listTryAgain"
                    text: qsTr("Try Again")
                    Accessible.name: text
                    onClicked: work.refresh()
                }
            }
            SupportPanelFrame {
                objectName: "notificationsPanel"
                supportStyle: screen.supportStyle
                spacing: 8

                SupportLabel {
                    objectName: "notificationsTitle"
                    symbol: "bell"
                    text: qsTr("Notifications")
                    font: fonts.headline
                    Accessible.role: Accessible.Heading
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "notificationStatus"
                    text: work.notificationStatusTitle
                    font: fonts.callout
                    color: screen.palette.placeholderText
                }
                Button {
                    objectName: "notificationsButton"
                    readonly property bool allowed: work.notificationStatus === "allowed"

                    text: allowed ? qsTr("Turn Off Reply Notifications") : qsTr("Notify Me About Replies")
                    enabled: allowed || work.notificationStatus === "notSetUp"
                    Accessible.name: text
                    onClicked: allowed ? work.disableReplyNotifications() : work.enableReplyNotifications()
                }
                Button {
                    objectName: "supportWebsite"
                    text: qsTr("Open Support Website")
                    Accessible.name: text
                    onClicked: DesktopLinks.open(work.websiteURL)
                }
            }
            SupportPanelFrame {
                objectName: "diagnosticsPanel"
                visible: !!screen.support && screen.support.diagnostics !== null
                supportStyle: screen.supportStyle
                spacing: 8

                SupportLabel {
                    objectName: "diagnosticsTitle"
                    symbol: "stethoscope"
                    text: qsTr("Diagnostics")
                    font: fonts.headline
                    Accessible.role: Accessible.Heading
                    Layout.fillWidth: true
                }
                Switch {
                    objectName: "support.logging"
                    text: qsTr("Save Diagnostic Logs")
                    checked: !!screen.support && !!screen.support.diagnostics && screen.support.diagnostics.loggingEnabled
                    Accessible.name: text
                    onToggled: screen.support.diagnostics.setLogging(checked)
                }
                Label {
                    objectName: "logStatus"
                    text: screen.support && screen.support.diagnostics ? screen.support.diagnostics.logStatusText : ""
                    font: fonts.caption
                    color: screen.palette.placeholderText
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "support.deleteLogs"
                    text: qsTr("Delete Saved Logs")
                    enabled: state.canDeleteSavedLogs
                    Accessible.name: text
                    onClicked: deleteConfirmation.open()
                }
            }
            Label {
                objectName: "guestFootnote"
                visible: state.showsGuestFootnote
                text: qsTr("These tickets are saved for this installation. Sign in to access them on other devices.")
                font: fonts.caption
                color: screen.palette.placeholderText
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
        Component {
            id: builtInFilter

            TabBar {
                objectName: "ticketFilter"
                currentIndex: screen.support && screen.support.showsClosed ? 1 : 0
                Accessible.name: qsTr("Tickets")

                TabButton {
                    text: qsTr("Active")
                    onClicked: screen.support.showsClosed = false
                }
                TabButton {
                    text: qsTr("Closed")
                    onClicked: screen.support.showsClosed = true
                }
            }
        }
        Dialog {
            id: deleteConfirmation

            objectName: "deleteLogsDialog"
            parent: Overlay.overlay
            anchors.centerIn: parent
            modal: true
            title: qsTr("Delete saved logs?")
            onOpened: screen.deletingLogs = true
            onClosed: screen.deletingLogs = false

            Label {
                objectName: "deleteLogsMessage"
                text: qsTr("Logs already sent to Support are not affected.")
                wrapMode: Text.Wrap
                width: deleteConfirmation.availableWidth

            }

            footer: DialogButtonBox {
                standardButtons: Dialog.Cancel

                Button {
                    objectName: "confirmDeleteLogs"
                    text: qsTr("Delete Saved Logs")
                    DialogButtonBox.buttonRole: Dialog.DestructiveRole
                    onClicked: {
                        screen.support.diagnostics.startDeleteSavedLogs();
                        deleteConfirmation.close();
                    }
                }
            }
        }
        Loader {
            objectName: "presentedSheet"
            active: screen.presented !== undefined
            sourceComponent: screen.presented === "new-ticket" ? composerSheet : conversationSheet
        }
        Component {
            id: composerSheet

            // qmllint disable unqualified
            SupportComposer {
                Component.onCompleted: open()
                support: screen.support
                isNew: true
                supportStyle: screen.supportStyle
                onClosed: work.dismiss()
            }
        }
        Component {
            id: conversationSheet

            // qmllint disable unqualified
            SupportConversation {
                Component.onCompleted: open()
                support: screen.support
                ticketID: screen.presented ?? ""
                supportStyle: screen.supportStyle
                onClosed: work.dismiss()
            }
        }
    }
}
