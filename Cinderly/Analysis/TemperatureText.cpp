#include "Cinderly/Analysis/TemperatureText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly {

std::optional<std::int64_t> displayDegrees(std::optional<double> fahrenheit, TemperatureUnit unit)
{
    if (!fahrenheit || !std::isfinite(*fahrenheit))
        return std::nullopt;
    // std::round rounds halves away from zero.
    const double rounded = std::round(displayValue(unit, *fahrenheit));
    // 2^63 is exact as a double; anything at or beyond it does not fit.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        return std::nullopt;
    return std::int64_t(rounded);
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

} // namespace cinderly
