#pragma once

#include "Platform/Json/RawValues.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::setup {

// The radio's state and the application's access to it, in the radio's own numbering 0 to 5.
enum class BluetoothAvailability { unknown, resetting, unsupported, unauthorized, poweredOff, poweredOn };

constexpr auto jsonRawValues(BluetoothAvailability)
{
    using enum BluetoothAvailability;
    return platform::json::rawValues<BluetoothAvailability>({{unknown, "unknown"}, {resetting, "resetting"},
        {unsupported, "unsupported"}, {unauthorized, "unauthorized"}, {poweredOff, "poweredOff"}, {poweredOn, "poweredOn"}});
}

// A number outside 0 to 5 counts as unknown.
BluetoothAvailability bluetoothAvailabilityFromState(int state);
// The text for a state that keeps Bluetooth from working; nothing for the others.
std::optional<QString> message(BluetoothAvailability availability);

inline size_t qHash(BluetoothAvailability availability, size_t seed = 0)
{
    return ::qHash(platform::json::rawValue(availability), seed);
}

} // namespace cinderly::setup
