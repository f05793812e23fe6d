#pragma once

// A colour with a light and a dark value, resolved for the appearance it is drawn in.

#include "Cinderly/DesignSystem/Appearance.h"

#include <QtGui/qcolor.h>

#include <cstdint>

namespace cinderly {

struct DynamicColor
{
    QColor light;
    QColor dark;

    QColor resolved(const Appearance &appearance) const { return isDark(appearance) ? dark : light; }
    QColor resolved(bool darkAppearance) const { return darkAppearance ? dark : light; }

    bool operator==(const DynamicColor &) const = default;
};

// From two 24-bit sRGB triples (red in the high byte) and their alphas.
DynamicColor dynamicColor(std::uint32_t lightRgb, double lightAlpha, std::uint32_t darkRgb, double darkAlpha);

// An opaque colour of the same value in both appearances.
DynamicColor fixedColor(std::uint32_t rgb);

} // namespace cinderly
