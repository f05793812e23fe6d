import QtQuick
import Cinderly.DesignSystem
import Cinderly.Theme

// The small capital heading of a form section.
StyledText {
    property string title

    text: EmberFormat.upperCased(title)
    font: Theme.fonts.tracked(Theme.fonts.text(TextStyle.Footnote, Font.DemiBold), 0.3)
    color: Theme.palette.inkSecondary
    wrapMode: Text.Wrap
    Accessible.role: Accessible.Heading
    Accessible.name: title
}
