import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// The toolbar of an editor sheet: Cancel at the leading end, the title, and the confirming button
// at the trailing end, which shows a progress indicator and refuses clicks while its action runs.
RowLayout {
    id: toolbar

    property string title
    property string cancelTitle: "Cancel"
    property string cancelSymbol: "xmark"
    property string confirmTitle
    property string confirmSymbol: "checkmark"
    property bool confirmDisabled: false
    property bool working: false
    // Whether the sheet has a confirming action at all.
    property bool hasConfirm: true
    property bool cancelEnabled: true
    // Read from the inputs, not from the button's visibility, which is false while the sheet is
    // hidden: a toolbar made hidden would otherwise keep the spacer when it is shown.
    readonly property bool showsConfirm: hasConfirm && confirmTitle.length > 0

    signal cancelled()
    signal confirmed()

    spacing: Theme.spacing.large

    Button {
        objectName: "sheetCancel"
        text: toolbar.cancelTitle
        enabled: toolbar.cancelEnabled
        Accessible.name: toolbar.cancelTitle
        onClicked: toolbar.cancelled()
    }
    Label {
        Layout.fillWidth: true
        Layout.preferredWidth: 0
        Layout.minimumWidth: 0
        text: toolbar.title
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        font: Theme.fonts.text(TextStyle.Headline)
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
    }
    Button {
        id: confirm
        objectName: "sheetConfirm"
        visible: toolbar.showsConfirm
        text: toolbar.confirmTitle
        highlighted: true
        enabled: !toolbar.confirmDisabled && !toolbar.working
        Accessible.name: toolbar.confirmTitle
        Accessible.description: toolbar.working ? "Working" : ""
        onClicked: toolbar.confirmed()
        BusyIndicator {
            objectName: "sheetWorking"
            visible: toolbar.working
            running: visible
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacing.xsmall
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height - Theme.spacing.medium
            width: height
        }
    }
    // Keeps the title centred when there is no confirming button, where the text leaves room.
    Item {
        visible: !toolbar.showsConfirm && !Theme.accessibilitySize
        implicitWidth: Theme.iconBox.page
    }
}
