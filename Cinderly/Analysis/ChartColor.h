#pragma once

// Which palette colour a chart line takes, as plain data: the chart models stay free of the design
// system, and the views resolve the colour for their appearance.

#include <cstdint>

namespace cinderly {

enum class ChartColor { seriesRed, seriesBlue, seriesYellow, seriesGreen, grill };

// The colour of chart series n: the four series colours in turn, negative numbers included.
constexpr ChartColor seriesChartColor(std::int64_t n)
{
    // The remainder takes the sign of n and lies within ±3.
    return ChartColor((n % 4 + 4) % 4);
}

} // namespace cinderly
