import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A plain area on the window background, its content padded as a card's.
T.Pane {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)

    padding: Theme.spacing.card

    // The one item a view puts in it is laid out to its width, as in a card.
    readonly property Item soleContent: contentChildren.length === 1 ? contentChildren[0] : null

    Binding {
        target: control.soleContent
        property: "width"
        value: control.availableWidth
        when: control.soleContent !== null
    }
    font.family: Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Body)

    background: Rectangle {
        color: Theme.palette.windowBackground
    }
}
