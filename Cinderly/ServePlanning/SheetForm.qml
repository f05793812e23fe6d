import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem

// The form of an editor sheet: its sections in a column that scrolls, on the page background
// without its glow.
ScrollView {
    id: form

    default property alias sections: column.data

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
