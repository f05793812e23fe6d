import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// The form of an editor sheet: its sections in a column that scrolls, on the page background
// without its glow.
ScrollView {
    id: form

    default property alias sections: column.data
    // The width the sections are laid out to, known before they are: rows that choose their
    // layout by the room they have read it rather than the width a layout gives them.
    readonly property real sectionWidth: column.width

    contentWidth: availableWidth
    clip: true
    background: EmberBackground {
        glow: false
    }

    ColumnLayout {
        id: column
        x: Theme.spacing.xxlarge
        width: form.availableWidth - 2 * Theme.spacing.xxlarge
        spacing: Theme.spacing.xlarge

        Item {
            implicitHeight: Theme.spacing.xsmall
        }
    }
}
