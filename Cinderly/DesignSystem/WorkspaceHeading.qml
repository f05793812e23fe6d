import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme

// The heading of a list screen: a small capital eyebrow line, the title and an optional subtitle,
// wrapping to the width it is given.
ColumnLayout {
    id: heading

    property string eyebrow
    property string title
    property string subtitle
    // The title's size, which follows the text size but never passes 52 points.
    property real titleSize: Theme.fonts.scaled(34, TextStyle.LargeTitle)

    spacing: Theme.spacing.medium

    Text {
        objectName: "eyebrow"
        Layout.fillWidth: true
        text: EmberFormat.upperCased(heading.eyebrow)
        textFormat: Text.PlainText
        font: Theme.fonts.tracked(Theme.fonts.text(TextStyle.Caption2, Font.DemiBold), 1.6)
        color: Theme.palette.inkSecondary
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "title"
        Layout.fillWidth: true
        text: heading.title
        textFormat: Text.PlainText
        font: Theme.fonts.tracked(Theme.fonts.fixed(Math.min(heading.titleSize, 52), Font.Bold, true), -1)
        color: Theme.palette.ink
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: heading.title
    }
    StyledText {
        objectName: "subtitle"
        Layout.fillWidth: true
        visible: heading.subtitle.length > 0
        text: heading.subtitle
        textStyle: TextStyle.Subheadline
        color: Theme.palette.inkSecondary
        wrapMode: Text.Wrap
    }
}
