#pragma once

// The texts through which views turn a stored temperature (°F) into the user's unit: converted,
// rounded half away from zero, plain decimal digits, independent of the locale.

#include "Cinderly/Analysis/TemperatureUnit.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// None for an absent or non-finite temperature, and for one whose whole number does not fit 64 bits.
std::optional<std::int64_t> displayDegrees(std::optional<double> fahrenheit, TemperatureUnit unit);

// "225°"; an em dash where displayDegrees gives none.
QString degreesText(std::optional<double> fahrenheit, TemperatureUnit unit);

// "225°F" or "107°C"; an em dash where displayDegrees gives none.
QString degreesWithUnitText(std::optional<double> fahrenheit, TemperatureUnit unit);

// "225 degrees Fahrenheit" for assistive technologies; "unknown" where displayDegrees gives none.
QString spokenTemperature(std::optional<double> fahrenheit, TemperatureUnit unit);

} // namespace cinderly
