import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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

    header: RowLayout {
        spacing: 12
        Button {
            objectName: "sheetCancel"
            visible: sheet.showsCancel
            Layout.leftMargin: 12
            Layout.topMargin: 12
            text: "Cancel"
            icon.name: "xmark"
            Accessible.name: "Cancel"
            onClicked: sheet.reject()
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: 12
            text: sheet.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font: Theme.fonts.text(TextStyle.Headline)
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
        Button {
            objectName: "sheetConfirm"
            Layout.rightMargin: 12
            Layout.topMargin: 12
            visible: sheet.confirmTitle.length > 0
            text: sheet.confirmTitle
            icon.name: "checkmark"
            highlighted: true
            enabled: sheet.confirmEnabled
            Accessible.name: sheet.confirmTitle
            onClicked: sheet.confirmed()
        }
        // Keeps the title centred when there is no confirming action.
        Item {
            visible: sheet.confirmTitle.length === 0
            Layout.preferredWidth: 80
        }
    }
    footer: null
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: sheet.opened && sheet.confirmTitle.length > 0 && sheet.confirmEnabled
        onActivated: sheet.confirmed()
    }
}
