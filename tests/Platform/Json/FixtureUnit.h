#pragma once

#include "Platform/Json/RawValues.h"

namespace fixture {

// A strict enumeration with a raw-value table, as the scalar and record tests code it.
enum class Unit { fahrenheit, celsius };
constexpr auto jsonRawValues(Unit)
{
    return platform::json::rawValues<Unit>({{Unit::fahrenheit, "F"}, {Unit::celsius, "C"}});
}

} // namespace fixture
