/*
 * Defines the named colours as pairs of a light and a dark value, and picks chart colours from
 * four of them by number. The macro below writes one accessor per colour, which returns a
 * reference to its own static, valid for the rest of the run. seriesColors() copies four of those
 * into an array, and seriesColor() indexes it for any number.
 */
#include "Cinderly/DesignSystem/Palette.h"

namespace cinderly {

// Each colour is a function-local static: built on first use, once even when two threads race.
#define CINDERLY_PALETTE_COLOR(name, lightRgb, lightAlpha, darkRgb, darkAlpha)                  \
    const DynamicColor &Palette::name()                                                      \
    {                                                                                        \
        static const DynamicColor color = dynamicColor(lightRgb, lightAlpha, darkRgb, darkAlpha); \
        return color;                                                                        \
    }

// The arguments are the light colour and its opacity, then the dark colour and its opacity: accent
// is 0x26263A in light and 0xFFF3E6 in dark, both opaque.
CINDERLY_PALETTE_COLOR(accent, 0x26263A, 1, 0xFFF3E6, 1)
CINDERLY_PALETTE_COLOR(onAccent, 0xFFFFFF, 1, 0x111521, 1)
CINDERLY_PALETTE_COLOR(seriesRed, 0xC93434, 1, 0xFF6363, 1)
CINDERLY_PALETTE_COLOR(seriesBlue, 0x1276A1, 1, 0x56B4E9, 1)
CINDERLY_PALETTE_COLOR(seriesYellow, 0xAE7B04, 1, 0xF0E442, 1)
CINDERLY_PALETTE_COLOR(seriesGreen, 0x339952, 1, 0xA6E3A1, 1)
CINDERLY_PALETTE_COLOR(grill, 0x6B6B7B, 1, 0xB9B9C8, 1)
CINDERLY_PALETTE_COLOR(live, 0x157A3C, 1, 0x57D08A, 1)
CINDERLY_PALETTE_COLOR(stale, 0x965D06, 1, 0xF2B84B, 1)
CINDERLY_PALETTE_COLOR(info, 0x3451D1, 1, 0x9DB0FF, 1)
CINDERLY_PALETTE_COLOR(neutral, 0x424955, 1, 0xD8D8E2, 1)
CINDERLY_PALETTE_COLOR(liveFill, 0xE8F6EE, 1, 0x13281D, 1)
CINDERLY_PALETTE_COLOR(staleFill, 0xFDF3DF, 1, 0x2D2412, 1)
CINDERLY_PALETTE_COLOR(infoFill, 0xEEF1FD, 1, 0x1F2645, 1)
CINDERLY_PALETTE_COLOR(neutralFill, 0xECEEF2, 1, 0x343446, 1)
CINDERLY_PALETTE_COLOR(alarm, 0x9E1B32, 1, 0xD01F2F, 1)
CINDERLY_PALETTE_COLOR(onAlarm, 0xFFFFFF, 1, 0xFFFFFF, 1)
CINDERLY_PALETTE_COLOR(alarmStroke, 0x9E1B32, 1, 0xFF8A80, 1)
CINDERLY_PALETTE_COLOR(highContrastStroke, 0x8E8E93, 1, 0x80809A, 1)

CINDERLY_PALETTE_COLOR(ink, 0x1D1D2C, 1, 0xF5F5F8, 1)
CINDERLY_PALETTE_COLOR(inkSecondary, 0x5E6472, 1, 0xAAAABB, 1)
CINDERLY_PALETTE_COLOR(inkTertiary, 0x8E8E99, 1, 0x7C7C90, 1)
CINDERLY_PALETTE_COLOR(cardSurface, 0xFFFFFF, 1, 0x252535, 1)
CINDERLY_PALETTE_COLOR(raisedSurface, 0xFFFFFF, 1, 0x252535, 1)
CINDERLY_PALETTE_COLOR(windowBackground, 0xF6F6F9, 1, 0x1E1E2E, 1)
CINDERLY_PALETTE_COLOR(backgroundTop, 0xF6F6F9, 1, 0x1E1E2E, 1)
CINDERLY_PALETTE_COLOR(backgroundBottom, 0xEDEDF3, 1, 0x171722, 1)
CINDERLY_PALETTE_COLOR(backgroundGlow, 0xFF6363, 0.06, 0xFF6363, 0.10)
CINDERLY_PALETTE_COLOR(plotFill, 0xECEEF2, 1, 0x343446, 1)
CINDERLY_PALETTE_COLOR(hatch, 0x26263A, 0.16, 0xFFFFFF, 0.16)
CINDERLY_PALETTE_COLOR(gridLine, 0x26263A, 0.08, 0xFFFFFF, 0.07)
CINDERLY_PALETTE_COLOR(hairline, 0x26263A, 0.12, 0xFFFFFF, 0.10)
CINDERLY_PALETTE_COLOR(cardStroke, 0x26263A, 0.06, 0xFFFFFF, 0.075)
CINDERLY_PALETTE_COLOR(subtleFill, 0x26263A, 0.06, 0xFFFFFF, 0.09)
CINDERLY_PALETTE_COLOR(pressedFill, 0x26263A, 0.11, 0xFFFFFF, 0.15)
CINDERLY_PALETTE_COLOR(fieldFill, 0x26263A, 0.025, 0x000000, 0.16)
CINDERLY_PALETTE_COLOR(shadow, 0x26263A, 0.18, 0x000000, 0.5)

CINDERLY_PALETTE_COLOR(platformPrimary, 0x000000, 0.85, 0xFFFFFF, 0.85)
CINDERLY_PALETTE_COLOR(platformSecondary, 0x000000, 0.5, 0xFFFFFF, 0.55)

#undef CINDERLY_PALETTE_COLOR

DynamicColor Palette::formTint()
{
    // Shares the light value of accent() but has its own dark one, so neither can stand in for the
    // other.
    return dynamicColor(0x26263A, 1, 0x7D7D9C, 1);
}

const std::array<DynamicColor, 4> &Palette::seriesColors()
{
    // The order decides which series gets which colour: 0 red, 1 blue, 2 yellow, 3 green. The
    // accessors build their colours on first use, so this works whatever was called before.
    static const std::array<DynamicColor, 4> colors{seriesRed(), seriesBlue(), seriesYellow(), seriesGreen()};
    return colors;
}

const DynamicColor &seriesColor(long long n)
{
    const auto &colors = Palette::seriesColors();
    // Made signed so that a negative n stays negative in the remainder. For n = -1 the remainder
    // is -1, adding 4 gives 3, and the series is green; for n = 5 it is 1, then 5, and the second
    // remainder brings it back to 1, blue.
    const auto count = static_cast<long long>(colors.size());
    // The remainder takes the sign of n and is within ±3, so adding the count cannot overflow.
    return colors[static_cast<std::size_t>((n % count + count) % count)];
}

} // namespace cinderly
