#pragma once

#include "CinderlyModels/Smokers/TemperatureUnit.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

class QLocale;

namespace cinderly::models {

// A temperature with its unit. Equal only in the same unit: 100 °C and 212 °F are different
// values, and converting is always asked for.
struct Temperature
{
    double value = 0;
    TemperatureUnit unit = TemperatureUnit::fahrenheit;

    Temperature converted(TemperatureUnit to) const { return {convertValue(value, unit, to), to}; }
    // In double precision, in the order of the usual formulas, so results match them exactly.
    static double convertValue(double value, TemperatureUnit from, TemperatureUnit to);
    // A difference has no offset: 10 °C warmer is 18 °F warmer.
    static double convertDifference(double difference, TemperatureUnit from, TemperatureUnit to);
    // Half away from zero; a value beyond the int64 range stops at its end, and not-a-number is 0.
    std::int64_t roundedValue() const;

    bool operator==(const Temperature &) const = default;
};

size_t qHash(const Temperature &temperature, size_t seed = 0);

enum class TemperatureStyle { full, degreesOnly, numberOnly };

namespace TemperatureText {

inline constexpr QStringView placeholder = u"\u2014";

// The value in the display unit (else its own), rounded to a whole degree and written in the
// locale's digits without grouping: "225°F", "225°" or "225". A missing value or unit, or one
// that is not a finite number, is the placeholder.
QString text(std::optional<double> value, std::optional<TemperatureUnit> unit, std::optional<TemperatureUnit> display,
             TemperatureStyle style, const QLocale &locale);

} // namespace TemperatureText

} // namespace cinderly::models
