import QtQuick
import QtQuick.Layouts
import Cinderly.DesignSystem
import Cinderly.Theme
import Cinderly.Widgets

// The big number: the featured probe with its target and what it is doing, else the grill. Read
// out as one element.
ColumnLayout {
    id: hero

    required property SmokerFace face
    property real size: 44

    spacing: 0
    Accessible.role: Accessible.StaticText
    Accessible.name: face.heroAccessibleName

    GlanceCap {
        objectName: "heroCaption"
        text: hero.face.heroCaption
        swatchColor: hero.face.heroFeaturesProbe ? Theme.palette.seriesRed : Theme.palette.grill
        size: hero.face.heroFeaturesProbe && hero.size <= 46 ? 9.5 : 10.5
        Accessible.ignored: true
    }
    EmberNumeral {
        objectName: "heroValue"
        Layout.fillWidth: true
        Layout.preferredWidth: Math.ceil(implicitWidth)
        Layout.maximumWidth: Math.ceil(implicitWidth)
        text: hero.face.heroValue
        font: Theme.fonts.tracked(Theme.fonts.fixed(hero.size, Font.DemiBold, true),
                                  hero.face.heroFeaturesProbe ? hero.size * -0.022 : 0)
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.round(hero.size * 0.6)
        color: hero.face.dimmed ? Glance.inkSecondary(Theme.dark) : Glance.ink(Theme.dark)
        Accessible.ignored: true
    }
    StyledText {
        objectName: "heroDetail"
        Layout.fillWidth: true
        visible: hero.face.heroDetail.length > 0
        text: hero.face.heroDetail
        // The window is fixed in pixels, so its text keeps the widget's own sizes.
        font: Theme.fonts.fixed(10, Font.Medium)
        color: Glance.inkSecondary(Theme.dark)
        maximumLineCount: 1
        elide: Text.ElideRight
        Accessible.ignored: true
    }
}
