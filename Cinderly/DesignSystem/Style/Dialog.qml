import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A dialog on a raised card: its title, its content and its buttons at the trailing edge. It is
// as wide as its content needs up to a readable measure, past which a wrapping message wraps.
T.Dialog {
    id: control

    // About sixty characters of body text.
    readonly property real readableWidth: 440

    implicitWidth: Math.min(readableWidth,
                            Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                     contentWidth + leftPadding + rightPadding,
                                     implicitHeaderWidth,
                                     implicitFooterWidth))
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))

    // A sheet taller than its window is made to fit inside it; its form scrolls.
    margins: Theme.spacing.page
    leftPadding: Theme.spacing.page
    rightPadding: Theme.spacing.page
    topPadding: title.length > 0 ? 0 : Theme.spacing.page
    bottomPadding: footer && footer.visible ? 0 : Theme.spacing.page
    spacing: Theme.spacing.xlarge
    font.family: Theme.fonts.family

    // The one item a view puts in it is laid out to its width, so that a message wraps inside.
    readonly property Item soleContent: contentChildren.length === 1 ? contentChildren[0] : null

    Binding {
        target: control.soleContent
        property: "width"
        value: control.availableWidth
        when: control.soleContent !== null
    }
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Body)

    background: PopupSurface {}

    header: T.Label {
        objectName: "dialogTitle"
        text: control.title
        visible: control.title.length > 0
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.fonts.rounded(TextStyle.Title3, Font.Bold)
        color: Theme.palette.ink
        topPadding: Theme.spacing.page
        leftPadding: Theme.spacing.page
        rightPadding: Theme.spacing.page
        Accessible.role: Accessible.Heading
    }

    footer: DialogButtonBox {
        visible: count > 0
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.reduceMotion ? 0 : 150; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 0.97; to: 1; duration: Theme.reduceMotion ? 0 : 150; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Theme.reduceMotion ? 0 : 100 }
    }

    T.Overlay.modal: Rectangle {
        color: Theme.dark ? Qt.rgba(0, 0, 0, 0.5) : Qt.rgba(0.15, 0.15, 0.23, 0.3)
    }
    T.Overlay.modeless: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.08)
    }
}
