import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme

// A grouped form on the page background with its glow: the frame of the settings panes and the
// set-up forms. Its rows are EmberListRow items (or SettingsHeader above a group), laid out in
// order across the full width.
ScrollView {
    id: form

    default property alias rows: column.data

    padding: Theme.spacing.card
    contentWidth: availableWidth
    background: EmberBackground {
        glow: true
    }

    ColumnLayout {
        id: column
        width: form.availableWidth
        spacing: 0
    }
}
