#include "CinderlySetup/BluetoothAvailability.h"

#include <array>

using namespace Qt::StringLiterals;

namespace cinderly::setup {

namespace {

constexpr std::array<QStringView, 6> availabilityNames{u"unknown", u"resetting", u"unsupported", u"unauthorized",
                                                        u"poweredOff", u"poweredOn"};

} // namespace

QString rawValue(BluetoothAvailability availability)
{
    return availabilityNames.at(std::size_t(availability)).toString();
}

std::optional<BluetoothAvailability> bluetoothAvailabilityFromRawValue(const QString &text)
{
    for (std::size_t index = 0; index < availabilityNames.size(); ++index) {
        if (availabilityNames[index] == text)
            return BluetoothAvailability(index);
    }
    return std::nullopt;
}

BluetoothAvailability bluetoothAvailabilityFromState(int state)
{
    if (state < 0 || state >= int(availabilityNames.size()))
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
    case BluetoothAvailability::unknown:
    case BluetoothAvailability::resetting:
    case BluetoothAvailability::poweredOn:
        break;
    }
    return std::nullopt;
}

} // namespace cinderly::setup
