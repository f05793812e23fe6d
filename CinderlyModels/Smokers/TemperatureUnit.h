#pragma once

#include "Platform/Json/RawValues.h"

#include <QtCore/qstring.h>

namespace cinderly::models {

// The unit of every temperature on the wire. Strict: only "F" and "C" read.
enum class TemperatureUnit { fahrenheit, celsius };

constexpr auto jsonRawValues(TemperatureUnit)
{
    using enum TemperatureUnit;
    return platform::json::rawValues<TemperatureUnit>({{fahrenheit, "F"}, {celsius, "C"}});
}

// "°F" or "°C", shown after a temperature.
QString symbol(TemperatureUnit unit);

} // namespace cinderly::models
