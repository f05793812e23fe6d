#pragma once

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::setup {

// The band of a received signal strength, as the set-up shows it.
enum class SignalStrength { strong, fair, weak };

// -65 dBm and above is strong, below -80 weak, fair between.
SignalStrength signalStrength(int rssi);
QString rawValue(SignalStrength strength);
// Raw values are lower case; any other text gives nothing.
std::optional<SignalStrength> signalStrengthFromRawValue(const QString &text);
// "Strong", "Fair", "Weak".
QString title(SignalStrength strength);

inline size_t qHash(SignalStrength strength, size_t seed = 0)
{
    return ::qHash(rawValue(strength), seed);
}

} // namespace cinderly::setup
