/*
 * Compares alert rules and converts their degrees, which are a temperature difference, for
 * display.
 */
#include "Cinderly/LiveService/AlertRuleSetting.h"

#include <cmath>

namespace cinderly {

bool AlertRuleSetting::equals(const AlertRuleSetting &other) const
{
    if (degrees.has_value() != other.degrees.has_value())
        return false;
    if (degrees && !(*degrees == *other.degrees))
        return false;
    return kind == other.kind && enabled == other.enabled && unit == other.unit && durationMs == other.durationMs;
}

std::optional<std::int64_t> AlertRuleSetting::degreesIn(TemperatureUnit displayUnit) const
{
    if (!degrees)
        return std::nullopt;
    double value = *degrees;
    // A rule without a unit keeps its number unconverted. There is no offset of 32, as there would
    // be for a temperature: 18 °F of difference is 10 °C, and 10 °C is 18 °F.
    if (unit && *unit != displayUnit)
        value = displayUnit == TemperatureUnit::celsius ? value * 5 / 9 : value * 9 / 5;
    const double rounded = std::round(value);
    // A value past what a whole number holds would be undefined to convert.
    if (!std::isfinite(rounded) || std::abs(rounded) >= 9.0e18)
        return std::nullopt;
    return std::int64_t(rounded);
}

} // namespace cinderly
