import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Cinderly.DesignSystem
import Cinderly.Theme

// A section's title with an optional link-like action at the trailing edge.
RowLayout {
    id: heading

    property string title
    property string actionTitle
    // Whether the caller handles actionTriggered(); the button shows only with a title and this.
    property bool hasAction: false
    signal actionTriggered()

    readonly property bool showsAction: actionTitle.length > 0 && hasAction

    spacing: Theme.spacing.large

    StyledText {
        objectName: "sectionTitle"
        Layout.fillWidth: true
        Layout.minimumHeight: Theme.controlHeight.standard
        verticalAlignment: Text.AlignVCenter
        text: heading.title
        textStyle: TextStyle.Title3
        weight: Font.Bold
        rounded: true
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: heading.title
    }
    T.AbstractButton {
        id: actionButton
        objectName: "sectionAction"
        visible: heading.showsAction
        implicitWidth: actionRow.implicitWidth
        implicitHeight: Math.max(44, actionRow.implicitHeight)
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: heading.actionTitle
        onClicked: heading.actionTriggered()

        contentItem: Item {
            Row {
                id: actionRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacing.small

                StyledText {
                    text: heading.actionTitle
                    textStyle: TextStyle.Subheadline
                    weight: Font.Medium
                    color: Theme.palette.inkSecondary
                    anchors.verticalCenter: parent.verticalCenter
                }
                Symbol {
                    name: "arrow.up.right"
                    size: Theme.fonts.scaled(10, TextStyle.Caption2)
                    color: Theme.palette.inkSecondary
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
        background: Item {
            FocusRing {
                shown: actionButton.visualFocus
                ringRadius: Theme.radius.small
            }
        }
    }
}
