import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A dialog's buttons in a row at the trailing edge. A standard button that accepts is the
// primary one; a destructive role gives a button the destructive look.
T.DialogButtonBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    contentWidth: buttonRow.contentWidth

    spacing: Theme.spacing.regular
    leftPadding: Theme.spacing.page
    rightPadding: Theme.spacing.page
    topPadding: Theme.spacing.large
    bottomPadding: Theme.spacing.card
    alignment: Qt.AlignRight

    delegate: Button {
        highlighted: T.DialogButtonBox.buttonRole === T.Dialog.AcceptRole
                     || T.DialogButtonBox.buttonRole === T.Dialog.YesRole
    }

    contentItem: ListView {
        id: buttonRow
        implicitWidth: contentWidth
        implicitHeight: Theme.controlHeight.standard
        model: control.contentModel
        spacing: control.spacing
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        snapMode: ListView.SnapToItem
    }

    background: Item {}
}
