/*
 * Turns a stored Fahrenheit reading into text in the user's unit. The three text functions take
 * their number from displayDegrees, which passes the reading through countedTemperature first, so
 * an absent, NaN or out-of-range reading ends as a dash or a word and never as digits.
 */
#include "Cinderly/Analysis/TemperatureText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly {

std::optional<std::int64_t> displayDegrees(std::optional<double> fahrenheit, TemperatureUnit unit)
{
    // Has to come before the cast: converting NaN or a double beyond 64 bits to an integer is
    // undefined. In Celsius, 225 becomes 193 * 5 / 9 = 107.2, so 107.
    const std::optional<double> counted = countedTemperature(fahrenheit);
    if (!counted)
        return std::nullopt;
    // Celsius of a counted value is smaller in size, so it fits as well.
    return std::int64_t(std::round(displayValue(unit, *counted)));
}

QString degreesText(std::optional<double> fahrenheit, TemperatureUnit unit)
{
    const std::optional<std::int64_t> degrees = displayDegrees(fahrenheit, unit);
    if (!degrees)
        return u"\u2014"_s;
    return QString::number(*degrees) + u'\u00b0';
}

QString degreesWithUnitText(std::optional<double> fahrenheit, TemperatureUnit unit)
{
    const std::optional<std::int64_t> degrees = displayDegrees(fahrenheit, unit);
    if (!degrees)
        return u"\u2014"_s;
    return QString::number(*degrees) + u'\u00b0' + platform::json::rawValue(unit);
}

QString spokenTemperature(std::optional<double> fahrenheit, TemperatureUnit unit)
{
    const std::optional<std::int64_t> degrees = displayDegrees(fahrenheit, unit);
    if (!degrees)
        return u"unknown"_s;
    return QString::number(*degrees) + (unit == TemperatureUnit::celsius ? u" degrees Celsius"_s : u" degrees Fahrenheit"_s);
}

} // namespace cinderly
