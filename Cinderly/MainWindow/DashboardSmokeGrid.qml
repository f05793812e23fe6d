import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.MainWindow

// A grid of smoke cards with as many columns of at least `minimumCardWidth` as the width holds,
// cells aligned at the top.
GridLayout {
    id: grid

    required property DashboardLayout layout
    property alias model: cards.model
    property real minimumCardWidth

    columns: layout.columns(width, minimumCardWidth, Theme.spacing.xxlarge)
    rowSpacing: Theme.spacing.xxlarge
    columnSpacing: Theme.spacing.xxlarge

    LayoutRepeater {
        id: cards
        delegate: SmokeCardSlot {
            required property var smoke
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            cardSmoke: smoke
        }
    }
}
