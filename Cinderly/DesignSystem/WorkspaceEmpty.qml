import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme

// What a list shows when it has nothing in it: a symbol, a title, a message and an optional action,
// centred on a card. A control of the caller's own (a sign-in) can stand in place of the action.
Item {
    id: empty

    default property alias control: controlSlot.data

    property string symbol
    property string title
    property string message
    property string actionTitle
    // Whether the caller handles actionTriggered(); the button shows only with a title and this.
    property bool hasAction: false
    signal actionTriggered()

    readonly property bool showsAction: actionTitle.length > 0 && hasAction

    implicitWidth: column.implicitWidth + 56
    implicitHeight: Math.max(230, column.implicitHeight + 56)

    EmberCardSurface {
        anchors.fill: parent
        radius: Theme.radius.card
    }
    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.max(0, empty.width - 56)
        spacing: Theme.spacing.xlarge

        RoundedShape {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Theme.iconBox.empty
            implicitHeight: Theme.iconBox.empty
            radius: Theme.radius.tile
            color: Theme.palette.subtleFill
            Accessible.ignored: true

            Symbol {
                anchors.centerIn: parent
                name: empty.symbol
                size: 25
                font.weight: Font.Light
                color: Theme.palette.inkSecondary
            }
        }
        StyledText {
            objectName: "emptyTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: empty.title
            textStyle: TextStyle.Title3
            weight: Font.Bold
            rounded: true
            wrapMode: Text.Wrap
        }
        StyledText {
            objectName: "emptyMessage"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 400
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            visible: text.length > 0
            text: empty.message
            textStyle: TextStyle.Subheadline
            color: Theme.palette.inkSecondary
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "emptyAction"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.spacing.xsmall
            visible: empty.showsAction
            highlighted: true
            text: empty.actionTitle
            onClicked: empty.actionTriggered()
        }
        Item {
            id: controlSlot
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.spacing.xsmall
            visible: children.length > 0
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
