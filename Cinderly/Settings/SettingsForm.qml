import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Settings

// A pane of sections on the page background, with the title its back bar shows. On a wide window
// the sections keep a readable width, centred, as desktop preference pages do; on a narrow one
// they fill it.
EmberForm {
    property string title
    default property alias sections: readable.data

    ColumnLayout {
        id: readable
        objectName: "settingsFormColumn"
        Layout.alignment: Qt.AlignHCenter
        Layout.fillWidth: true
        Layout.maximumWidth: SettingsMetrics.readableWidth
        spacing: 0
    }
}
