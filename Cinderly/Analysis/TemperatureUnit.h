#pragma once

#include "Platform/Json/RawValues.h"

namespace cinderly {

// The unit the user reads temperatures in. Records keep degrees Fahrenheit; this applies only when
// text is made. Identified, stored and exchanged as "F" or "C"; any other text is no unit.
enum class TemperatureUnit { fahrenheit, celsius };

constexpr auto jsonRawValues(TemperatureUnit)
{
    using enum TemperatureUnit;
    return platform::json::rawValues<TemperatureUnit>({{fahrenheit, "F"}, {celsius, "C"}});
}

// A stored temperature (°F) in the unit, unrounded.
constexpr double displayValue(TemperatureUnit unit, double fahrenheit)
{
    return unit == TemperatureUnit::celsius ? (fahrenheit - 32) * 5 / 9 : fahrenheit;
}

} // namespace cinderly
