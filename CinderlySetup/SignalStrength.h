#pragma once

#include "Platform/Json/RawValues.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

namespace cinderly::setup {

// The band of a received signal strength, as the set-up shows it.
enum class SignalStrength { strong, fair, weak };

constexpr auto jsonRawValues(SignalStrength)
{
    using enum SignalStrength;
    return platform::json::rawValues<SignalStrength>({{strong, "strong"}, {fair, "fair"}, {weak, "weak"}});
}

// -65 dBm and above is strong, below -80 weak, fair between.
SignalStrength signalStrength(int rssi);
// "Strong", "Fair", "Weak".
QString title(SignalStrength strength);

inline size_t qHash(SignalStrength strength, size_t seed = 0)
{
    return ::qHash(platform::json::rawValue(strength), seed);
}

} // namespace cinderly::setup
