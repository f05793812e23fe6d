import QtQuick
import QtQuick.Templates as T
import Cinderly.Theme

// A menu on a raised card; its items are MenuItems, its separators hairlines. As wide as its widest
// item asks, so that a long title or a large text size cuts no item short, within its window. Up
// and Down go round from the last item to the first and back, as the desktop's menus do: Up in a
// menu just opened goes to its last item.
T.Menu {
    id: control

    // The next item `by` steps away that takes the keys, round the ends.
    function step(by) {
        const start = currentIndex >= 0 ? currentIndex : by > 0 ? -1 : count;
        for (let n = 1; n <= count; ++n) {
            const index = (((start + by * n) % count) + count) % count;
            const item = itemAt(index);
            if (item && item.visible && item.enabled && item.activeFocusOnTab) {
                currentIndex = index;
                return;
            }
        }
    }

    // Reads `count` so that it follows items added and removed, and each item's implicit width.
    readonly property real widestItem: {
        let widest = 0;
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i);
            if (item)
                widest = Math.max(widest, item.implicitWidth);
        }
        return widest;
    }
    // Whether any item shows a symbol: then every title starts after the same room for one.
    readonly property bool hasSymbols: {
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i);
            if (item && item.icon && item.icon.name !== "")
                return true;
        }
        return false;
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)

    margins: 0
    padding: Theme.spacing.small
    overlap: 1
    font.family: Theme.fonts.family
    font.pixelSize: Theme.fonts.pixelSize(TextStyle.Body)

    delegate: MenuItem {}

    contentItem: ListView {
        implicitWidth: Window.window ? Math.min(control.widestItem, Window.window.width - control.leftPadding - control.rightPadding)
                                     : control.widestItem
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: Window.window ? contentHeight + control.topPadding + control.bottomPadding > Window.window.height : false
        clip: true
        currentIndex: control.currentIndex
        // Takes the keys as the menu opens, and those its items leave.
        focus: true
        Keys.onUpPressed: control.step(-1)
        Keys.onDownPressed: control.step(1)

        T.ScrollIndicator.vertical: ScrollIndicator {}
    }

    background: PopupSurface {
        implicitWidth: 200
        implicitHeight: Theme.controlHeight.large
        radius: Theme.radius.banner
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.reduceMotion ? 0 : 100 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Theme.reduceMotion ? 0 : 100 }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.08)
    }
    T.Overlay.modeless: Rectangle {
        color: "transparent"
    }
}
