import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Library

// Pinned below the library while smokes are chosen for comparing: how many are chosen and Compare.
Rectangle {
    id: bar

    required property SmokeLibraryModel library
    signal compare(var cookIDs)

    implicitHeight: row.implicitHeight + 32
    color: Theme.palette.cardSurface

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: Theme.palette.hairline
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        StyledText {
            objectName: "selectionCount"
            Layout.fillWidth: true
            text: bar.library.selectionText
            textStyle: TextStyle.Subheadline
            color: Theme.palette.inkSecondary
        }
        Button {
            objectName: "compareChosen"
            text: "Compare"
            highlighted: true
            enabled: bar.library.comparedCookIDs.length >= 2
            onClicked: {
                const ids = bar.library.compareChosen();
                if (ids.length >= 2)
                    bar.compare(ids);
            }
        }
    }
}
