/*
 * Converts temperatures and differences between units and writes them as whole degrees for
 * display. The text path converts first, rounds once, then adds the degree sign and unit the style
 * asks for.
 */
#include "CinderlyModels/Presentation/Temperature.h"

#include "CinderlyModels/Presentation/LocaleText.h"
#include "CinderlyModels/Presentation/Rounding.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qlocale.h>

namespace cinderly::models {

// Multiplying before dividing keeps the arithmetic in double; 9 / 5 on its own would be the
// integer 1. For example, 100 °C gives 900, 180, then 212. Equal units return the value untouched,
// free of rounding error.
double Temperature::convertValue(double value, TemperatureUnit from, TemperatureUnit to)
{
    if (from == to)
        return value;
    if (from == TemperatureUnit::celsius)
        return value * 9 / 5 + 32;
    return (value - 32) * 5 / 9;
}

double Temperature::convertDifference(double difference, TemperatureUnit from, TemperatureUnit to)
{
    if (from == to)
        return difference;
    if (from == TemperatureUnit::celsius)
        return difference * 9 / 5;
    return difference * 5 / 9;
}

std::int64_t Temperature::roundedValue() const
{
    return saturatingRounded(value);
}

size_t qHash(const Temperature &temperature, size_t seed)
{
    // Adding zero turns -0 into +0, so the two equal values hash alike.
    return qHashMulti(seed, temperature.value + 0.0, platform::json::rawValue(temperature.unit));
}

namespace TemperatureText {

QString text(std::optional<double> value, std::optional<TemperatureUnit> unit, std::optional<TemperatureUnit> display,
             TemperatureStyle style, const QLocale &locale)
{
    if (!value || !unit)
        return placeholder.toString();
    const TemperatureUnit shown = display.value_or(*unit);
    // Rounded only after converting: 20.4 °C is 68.72 °F and shows 69, while rounding to 20 first
    // would show 68.
    const std::optional<std::int64_t> whole = roundedHalfAway(Temperature::convertValue(*value, *unit, shown));
    if (!whole)
        return placeholder.toString();
    QString text = localeText::plainInteger(*whole, locale);
    // The letter comes from the unit shown, not the stored one, so it matches the converted
    // number.
    switch (style) {
    case TemperatureStyle::full:
        return text + u'\u00b0' + platform::json::rawValue(shown);
    case TemperatureStyle::degreesOnly:
        return text + u'\u00b0';
    case TemperatureStyle::numberOnly:
        break;
    }
    return text;
}

} // namespace TemperatureText

} // namespace cinderly::models
