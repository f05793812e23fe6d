import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Library

// The library's search field: the query of its filter. Submitting remembers the query among the
// recent searches; the clear button empties it and keeps the other conditions.
Rectangle {
    id: box

    required property SmokeLibraryModel library
    property bool searching: false

    implicitHeight: Math.max(52, row.implicitHeight)
    radius: 13
    color: Theme.palette.cardSurface
    border.width: 1
    border.color: field.activeFocus ? Theme.palette.ink : Theme.palette.hairline

    // Search mode puts the keyboard focus here, through the list the field stands in, so that
    // typing goes to the query; leaving it takes it away.
    function followSearching() {
        if (searching)
            field.forceActiveFocus(Qt.OtherFocusReason);
        else
            field.focus = false;
    }
    onSearchingChanged: followSearching()
    Component.onCompleted: followSearching()

    // The field draws no shape of its own: the box is the field, and shows its ring.
    FocusRing {
        shown: field.activeFocus
        ringRadius: box.radius
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: box.library.query.length > 0 ? 2 : 16
        spacing: 12

        Symbol {
            size: Theme.fonts.sized(13).pixelSize
            name: "magnifyingglass"
            color: Theme.palette.inkSecondary
        }
        TextField {
            id: field
            objectName: "librarySearch"
            Layout.fillWidth: true
            placeholderText: "Search your smokes"
            text: box.library.query
            background: null
            inputMethodHints: Qt.ImhNoPredictiveText
            Accessible.name: "Search titles, food, notes, and phases"
            onTextEdited: box.library.query = text
            onAccepted: box.library.submitSearch()
        }
        Button {
            objectName: "clearSearch"
            visible: box.library.query.length > 0
            flat: true
            icon.name: "xmark"
            display: AbstractButton.IconOnly
            implicitWidth: 44
            implicitHeight: 44
            Accessible.name: "Clear search"
            onClicked: box.library.query = ""
        }
    }
}
