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

// A stored temperature (°F) in the unit, unrounded. Far out, divided first: times five first
// would overflow to infinity.
constexpr double displayValue(TemperatureUnit unit, double fahrenheit)
{
    if (unit != TemperatureUnit::celsius)
        return fahrenheit;
    const double above = fahrenheit - 32;
    return above < 1e300 && above > -1e300 ? above * 5 / 9 : above / 9 * 5;
}

} // namespace cinderly
