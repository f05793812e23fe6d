import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Cinderly.DesignSystem
import Cinderly.Theme

// A short message at the bottom of the window, with an Undo when the change can be taken back.
Item {
    id: toast

    property string text
    property string symbol
    property bool canUndo: false
    signal undo()

    implicitWidth: content.implicitWidth + 32
    implicitHeight: content.implicitHeight + 24

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    GlassCapsule {
        anchors.fill: parent
    }
    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.xxlarge
        anchors.rightMargin: Theme.spacing.xxlarge
        anchors.topMargin: Theme.spacing.large
        anchors.bottomMargin: Theme.spacing.large
        spacing: Theme.spacing.large

        Symbol {
            name: toast.symbol
            size: Theme.fonts.scaled(11, TextStyle.Subheadline)
        }
        StyledText {
            objectName: "toastText"
            Layout.fillWidth: true
            text: toast.text
            textStyle: TextStyle.Subheadline
            weight: Font.Medium
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item {
            objectName: "undoSpacer"
            visible: toast.canUndo
            Layout.minimumWidth: 4
            Layout.fillWidth: true
        }
        T.AbstractButton {
            id: undoButton
            objectName: "undoButton"
            visible: toast.canUndo
            focusPolicy: Qt.StrongFocus
            implicitWidth: undoLabel.implicitWidth
            implicitHeight: undoLabel.implicitHeight
            Accessible.role: Accessible.Button
            Accessible.name: "Undo"
            onClicked: toast.undo()

            contentItem: StyledText {
                id: undoLabel
                text: "Undo"
                textStyle: TextStyle.Subheadline
                weight: Font.DemiBold
            }
            background: Item {
                FocusRing {
                    shown: undoButton.visualFocus
                    ringRadius: Theme.radius.xsmall
                }
            }
        }
    }
}
