import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme

// A section heading with an optional aside; at accessibility sizes the aside moves below.
GridLayout {
    id: heading

    property string title
    property string aside

    flow: Theme.accessibilitySize ? GridLayout.TopToBottom : GridLayout.LeftToRight
    rows: Theme.accessibilitySize ? 2 : 1
    columnSpacing: Theme.spacing.small
    rowSpacing: Theme.spacing.xxsmall

    Accessible.role: Accessible.Heading
    Accessible.name: aside.length > 0 ? title + ", " + aside : title

    Text {
        objectName: "headingTitle"
        Layout.alignment: Qt.AlignBaseline
        text: heading.title
        textFormat: Text.PlainText
        font: Theme.fonts.emberNumeral
        color: Theme.palette.ink
        maximumLineCount: Theme.accessibilitySize ? 0 : 1
        wrapMode: Theme.accessibilitySize ? Text.Wrap : Text.NoWrap
    }
    Text {
        objectName: "headingAside"
        Layout.alignment: Qt.AlignBaseline
        Layout.fillWidth: Theme.accessibilitySize
        visible: heading.aside.length > 0
        text: heading.aside
        textFormat: Text.PlainText
        font: Theme.fonts.emberCallout
        color: Theme.palette.inkSecondary
        maximumLineCount: Theme.accessibilitySize ? 0 : 1
        wrapMode: Theme.accessibilitySize ? Text.Wrap : Text.NoWrap
    }
}
