#pragma once

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::setup {

// The radio's state and the application's access to it, in the radio's own numbering 0 to 5.
enum class BluetoothAvailability { unknown, resetting, unsupported, unauthorized, poweredOff, poweredOn };

QString rawValue(BluetoothAvailability availability);
// The state of exactly this name (case counts), or nothing.
std::optional<BluetoothAvailability> bluetoothAvailabilityFromRawValue(const QString &text);
// A number outside 0 to 5 counts as unknown.
BluetoothAvailability bluetoothAvailabilityFromState(int state);
// The text for a state that keeps Bluetooth from working; nothing for the others.
std::optional<QString> message(BluetoothAvailability availability);

inline size_t qHash(BluetoothAvailability availability, size_t seed = 0)
{
    return ::qHash(rawValue(availability), seed);
}

} // namespace cinderly::setup
