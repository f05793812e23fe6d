#pragma once

// The application's named colours, each with a light and a dark value, and the four series colours
// of the charts. Each is built once, on first use, and shared. Views reach them resolved for their
// window through Theme.palette; code that paints resolves them itself.

#include "Cinderly/DesignSystem/DynamicColor.h"

#include <array>

namespace cinderly {

struct Palette
{
    // Status and chart colours.
    static const DynamicColor &accent();
    static const DynamicColor &onAccent();
    static const DynamicColor &seriesRed();
    static const DynamicColor &seriesBlue();
    static const DynamicColor &seriesYellow();
    static const DynamicColor &seriesGreen();
    static const DynamicColor &grill();
    static const DynamicColor &live();
    static const DynamicColor &stale();
    static const DynamicColor &info();
    static const DynamicColor &neutral();
    static const DynamicColor &liveFill();
    static const DynamicColor &staleFill();
    static const DynamicColor &infoFill();
    static const DynamicColor &neutralFill();
    static const DynamicColor &alarm();
    static const DynamicColor &onAlarm();
    static const DynamicColor &alarmStroke();
    static const DynamicColor &highContrastStroke();

    // Text, surface and line colours.
    static const DynamicColor &ink();
    static const DynamicColor &inkSecondary();
    static const DynamicColor &inkTertiary();
    static const DynamicColor &cardSurface();
    static const DynamicColor &raisedSurface();
    static const DynamicColor &windowBackground();
    static const DynamicColor &backgroundTop();
    static const DynamicColor &backgroundBottom();
    static const DynamicColor &backgroundGlow();
    static const DynamicColor &plotFill();
    static const DynamicColor &hatch();
    static const DynamicColor &gridLine();
    static const DynamicColor &hairline();
    static const DynamicColor &cardStroke();
    static const DynamicColor &subtleFill();
    static const DynamicColor &pressedFill();
    static const DynamicColor &fieldFill();
    static const DynamicColor &shadow();
    // Built anew at each use, with the same values every time.
    static DynamicColor formTint();

    // The platform's own primary and secondary text colours, which some views use instead of the
    // palette's.
    static const DynamicColor &platformPrimary();
    static const DynamicColor &platformSecondary();

    // Names under which the chart views know some of the colours above.
    static const DynamicColor &inkWarm() { return accent(); }
    static const DynamicColor &onInkWarm() { return onAccent(); }
    static const DynamicColor &well() { return plotFill(); }
    static const DynamicColor &hairlineStrong() { return hatch(); }
    static const DynamicColor &gridFaint() { return gridLine(); }
    static const DynamicColor &wash() { return subtleFill(); }
    static const DynamicColor &surface() { return cardSurface(); }
    static const DynamicColor &plotSurface() { return raisedSurface(); }
    static const DynamicColor &popoverShadow() { return shadow(); }
    static const DynamicColor &caution() { return stale(); }
    static const DynamicColor &okGreen() { return live(); }

    static const std::array<DynamicColor, 4> &seriesColors();
};

// The colour of chart series n, for any n: the series colours repeat, negative numbers included.
const DynamicColor &seriesColor(long long n);

} // namespace cinderly
