/*
 * Builds light and dark colour pairs from packed 24-bit values.
 */
#include "Cinderly/DesignSystem/DynamicColor.h"

namespace cinderly {

namespace {

// Takes the channels out by shifting: 0xFF8000 gives 255, 128 and 0. Bits above the low 24 are
// ignored; opacity comes only from alpha.
QColor srgb(std::uint32_t rgb, double alpha)
{
    QColor color = QColor::fromRgb(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

DynamicColor dynamicColor(std::uint32_t lightRgb, double lightAlpha, std::uint32_t darkRgb, double darkAlpha)
{
    return {srgb(lightRgb, lightAlpha), srgb(darkRgb, darkAlpha)};
}

DynamicColor fixedColor(std::uint32_t rgb)
{
    return dynamicColor(rgb, 1, rgb, 1);
}

} // namespace cinderly
