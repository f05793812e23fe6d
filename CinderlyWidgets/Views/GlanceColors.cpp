#include "CinderlyWidgets/Views/GlanceColors.h"

#include "Cinderly/DesignSystem/Palette.h"

namespace cinderly::widgets {

// The widget shares the text, grid and pressed colours of the application and keeps its own
// background, glow and mark fill.
const DynamicColor &GlanceColors::ink()
{
    return Palette::ink();
}

const DynamicColor &GlanceColors::inkSecondary()
{
    return Palette::inkSecondary();
}

const DynamicColor &GlanceColors::backgroundTop()
{
    static const DynamicColor color = dynamicColor(0xF6F6F9, 1, 0x26263A, 1);
    return color;
}

const DynamicColor &GlanceColors::backgroundBottom()
{
    static const DynamicColor color = dynamicColor(0xE9E9F0, 1, 0x101017, 1);
    return color;
}

const DynamicColor &GlanceColors::glow()
{
    static const DynamicColor color = dynamicColor(0xFF6363, 0.07, 0xFF6363, 0.12);
    return color;
}

const DynamicColor &GlanceColors::gridLine()
{
    return Palette::gridLine();
}

const DynamicColor &GlanceColors::markFill()
{
    static const DynamicColor color = dynamicColor(0xFFFFFF, 1, 0x232334, 1);
    return color;
}

const DynamicColor &GlanceColors::controlFill()
{
    return Palette::pressedFill();
}

} // namespace cinderly::widgets

#include "moc_GlanceColors.cpp"
