#pragma once

// The texts through which views turn a stored temperature (°F) into the user's unit: converted,
// rounded half away from zero, plain decimal digits, independent of the locale.

#include "Cinderly/Analysis/TemperatureUnit.h"

#include "Platform/Int64Range.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// The stored temperature (°F) when it counts as one: finite, and whole degrees within 64 bits.
// Read-outs show an em dash for any other, and no chart, axis, estimate or summary takes it, so
// that a wild value from a grill shows nowhere rather than pressing the real ones flat.
// Inline and one compare for the common case, since every plotted point of every chart asks.
inline std::optional<double> countedTemperature(std::optional<double> fahrenheit)
{
    // Rounding half away from zero keeps a value inside [-2^63, 2^63) exactly when the value
    // itself lies there: from 2^52 up every double is whole, so no half rounds across either
    // end. NaN fails both compares.
    if (fahrenheit && platform::fitsInt64(*fahrenheit))
        return fahrenheit;
    return std::nullopt;
}

// None where countedTemperature gives none.
std::optional<std::int64_t> displayDegrees(std::optional<double> fahrenheit, TemperatureUnit unit);

// "225°"; an em dash where displayDegrees gives none.
QString degreesText(std::optional<double> fahrenheit, TemperatureUnit unit);

// "225°F" or "107°C"; an em dash where displayDegrees gives none.
QString degreesWithUnitText(std::optional<double> fahrenheit, TemperatureUnit unit);

// "225 degrees Fahrenheit" for assistive technologies; "unknown" where displayDegrees gives none.
QString spokenTemperature(std::optional<double> fahrenheit, TemperatureUnit unit);

} // namespace cinderly
