import QtQuick
import QtQuick.Controls
import Cinderly.DesignSystem
import Cinderly.Settings

// The Apache License's notice, as the grill data's credit names it.
ScrollView {
    id: page

    readonly property string title: "Apache License 2.0"

    objectName: "licensePage"
    contentWidth: availableWidth
    ScrollBar.vertical.policy: ScrollBar.AlwaysOn
    background: EmberBackground {
        glow: true
    }

    Text {
        objectName: "licenseText"
        width: page.availableWidth
        padding: Theme.spacing.xlarge
        text: SettingsText.licenseNotice
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: "monospace"
        font.pixelSize: Theme.fonts.pixelSize(TextStyle.Caption)
        color: Theme.palette.ink
    }
}
