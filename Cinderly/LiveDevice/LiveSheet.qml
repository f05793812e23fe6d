import QtQuick
import QtQuick.Controls
import Cinderly.DesignSystem
import Cinderly.LiveDevice

// A live sheet: a dialog modal to its window with a title, Cancel at the leading edge and the
// sheet's confirming action at the trailing one. Escape cancels; Return confirms when it may.
Dialog {
    id: sheet

    property string confirmTitle
    property bool confirmEnabled: true
    // The toolbar's Cancel; a sheet whose one action closes it shows none (Escape still does).
    property bool showsCancel: true
    property real minimumWidth: 420
    property real minimumHeight: 380

    signal confirmed()

    modal: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    // As wide as its toolbar needs at a large text size, within its window.
    width: Math.min(parent ? parent.width - 32 : minimumWidth,
                    Math.max(minimumWidth, implicitWidth, header ? header.implicitWidth : 0))
    height: Math.min(parent ? parent.height - 32 : minimumHeight, Math.max(minimumHeight, implicitHeight))
    padding: 20
    topPadding: 6

    // Each side as wide as the wider of its buttons, so that the title stands in the sheet's
    // centre whichever buttons show.
    header: Item {
        id: bar

        readonly property real margin: 12
        readonly property real side: margin + Theme.spacing.large
                                     + Math.max(cancel.visible ? cancel.implicitWidth : 0,
                                                confirm.visible ? confirm.implicitWidth : 0)
        readonly property real rowHeight: Math.max(cancel.visible ? cancel.implicitHeight : 0,
                                                   confirm.visible ? confirm.implicitHeight : 0,
                                                   titleLabel.implicitHeight)

        implicitWidth: 2 * side + titleLabel.implicitWidth
        implicitHeight: margin + rowHeight

        Button {
            id: cancel
            objectName: "sheetCancel"
            visible: sheet.showsCancel
            x: bar.margin
            y: bar.margin + (bar.rowHeight - height) / 2
            text: "Cancel"
            icon.name: "xmark"
            Accessible.name: "Cancel"
            onClicked: sheet.reject()
        }
        Label {
            id: titleLabel
            x: bar.side
            y: bar.margin + (bar.rowHeight - height) / 2
            width: Math.max(0, bar.width - 2 * bar.side)
            text: sheet.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font: Theme.fonts.text(TextStyle.Headline)
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
        Button {
            id: confirm
            objectName: "sheetConfirm"
            visible: sheet.confirmTitle.length > 0
            x: bar.width - bar.margin - width
            y: bar.margin + (bar.rowHeight - height) / 2
            text: sheet.confirmTitle
            icon.name: "checkmark"
            highlighted: true
            enabled: sheet.confirmEnabled
            Accessible.name: sheet.confirmTitle
            onClicked: sheet.confirmed()
        }
    }
    footer: null
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: sheet.opened && sheet.confirmTitle.length > 0 && sheet.confirmEnabled
        onActivated: sheet.confirmed()
    }
}
