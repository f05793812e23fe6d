/*
 * Maps the radio's raw state number to the enum, and a state to the sentence the user reads about
 * it.
 */
#include "CinderlySetup/BluetoothAvailability.h"

using namespace Qt::StringLiterals;

namespace cinderly::setup {

BluetoothAvailability bluetoothAvailabilityFromState(int state)
{
    // The check relies on poweredOn staying the last enumerator: 5 converts to poweredOn, while -1
    // and 6 become unknown.
    if (state < 0 || state > int(BluetoothAvailability::poweredOn))
        return BluetoothAvailability::unknown;
    return BluetoothAvailability(state);
}

std::optional<QString> message(BluetoothAvailability availability)
{
    switch (availability) {
    case BluetoothAvailability::unsupported:
        return u"This device doesn't support Bluetooth."_s;
    case BluetoothAvailability::unauthorized:
        return u"Cinderly doesn't have Bluetooth access. Allow it in Settings › Privacy & Security › Bluetooth."_s;
    case BluetoothAvailability::poweredOff:
        return u"Bluetooth is off. Turn it on in Control Center or Settings."_s;
    // No text here; BluetoothSetupError::message() falls back to its own sentence for these.
    case BluetoothAvailability::unknown:
    case BluetoothAvailability::resetting:
    case BluetoothAvailability::poweredOn:
        break;
    }
    return std::nullopt;
}

} // namespace cinderly::setup
