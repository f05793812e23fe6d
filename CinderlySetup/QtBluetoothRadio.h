#pragma once

#include "CinderlySetup/BluetoothRadio.h"

#include <QtBluetooth/qbluetoothaddress.h>
#include <QtBluetooth/qbluetoothdevicediscoveryagent.h>
#include <QtBluetooth/qbluetoothlocaldevice.h>

#include <memory>
#include <optional>

namespace cinderly::setup {

// The radio of the application: BlueZ through Qt Bluetooth.
std::unique_ptr<BluetoothRadio> makeQtBluetoothRadio(BluetoothRadioDelegate &delegate);

// BlueZ names a peripheral by its address; the set-up names it by a UUID made from that address,
// the same for the same device every time.
QUuid peripheralIdentifier(const QBluetoothAddress &address);

// The radio's state from what Qt Bluetooth tells: no adapter is an unsupported computer (Qt 6.4
// reports it as a powered-off host and an I/O error of discovery, not as Bluetooth turned off);
// BlueZ refusing discovery to this user is a refused access.
BluetoothAvailability radioAvailability(bool adapterPresent, QBluetoothLocalDevice::HostMode hostMode,
                                        std::optional<QBluetoothDeviceDiscoveryAgent::Error> discoveryError);

} // namespace cinderly::setup
