#pragma once

#include "CinderlySetup/BluetoothAvailability.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/quuid.h>

#include <optional>

namespace cinderly::setup {

// One advertisement heard during a scan.
struct Advertisement
{
    // The peripheral's identifier on this computer, stable for the device.
    QUuid peripheral;
    // The name the advertisement carries, and the name the platform knows the device by.
    std::optional<QString> localName;
    std::optional<QString> name;
    // dBm, or rssiUnavailable.
    int rssi = 127;
    std::optional<bool> connectable;

    static constexpr int rssiUnavailable = 127;

    bool operator==(const Advertisement &) const = default;
};

// What the radio reports to the central.
class BluetoothRadioDelegate
{
public:
    virtual void radioStateChanged() = 0;
    virtual void discovered(const Advertisement &advertisement) = 0;
    virtual void connected(const QUuid &peripheral) = 0;
    virtual void failedToConnect(const QUuid &peripheral) = 0;
    virtual void disconnected(const QUuid &peripheral) = 0;
    // The services the peripheral offers, or an error.
    virtual void servicesDiscovered(const QUuid &peripheral, bool failed, const QList<QUuid> &services) = 0;
    // Every characteristic of the service, or an error.
    virtual void characteristicsDiscovered(const QUuid &peripheral, const QUuid &service, bool failed,
                                           const QList<QUuid> &characteristics) = 0;
    virtual void notificationStateUpdated(const QUuid &peripheral, const QUuid &characteristic, bool failed) = 0;
    // A notification or the answer to a read; the value is empty when there is none.
    virtual void valueUpdated(const QUuid &peripheral, const QUuid &characteristic, const QByteArray &value, bool failed) = 0;
    virtual void wrote(const QUuid &peripheral, const QUuid &characteristic, bool failed) = 0;

protected:
    ~BluetoothRadioDelegate() = default;
};

// The Bluetooth Low Energy radio as the central uses it: BlueZ through Qt Bluetooth in the
// application, a fake peripheral in the tests. It reports to its delegate only from the event loop,
// never from inside one of its own calls, so the central is never entered twice.
class BluetoothRadio
{
public:
    virtual ~BluetoothRadio() = default;

    virtual BluetoothAvailability state() const = 0;

    // Reports every advertisement of every device, repeats included, until stopped.
    virtual void startScan() = 0;
    virtual void stopScan() = 0;

    // A peripheral heard in an advertisement; the answer is connected or failedToConnect.
    virtual void connectPeripheral(const QUuid &peripheral) = 0;
    virtual void cancelConnection(const QUuid &peripheral) = 0;

    virtual void discoverServices(const QUuid &peripheral, const QUuid &service) = 0;
    virtual void discoverCharacteristics(const QUuid &peripheral, const QUuid &service, const QList<QUuid> &characteristics) = 0;
    virtual void setNotify(const QUuid &peripheral, const QUuid &characteristic, bool enabled) = 0;
    virtual void read(const QUuid &peripheral, const QUuid &characteristic) = 0;
    // A write with response; writes go out in the order given.
    virtual void write(const QUuid &peripheral, const QUuid &characteristic, const QByteArray &value) = 0;
    // The longest value one write with response may carry on this connection.
    virtual qsizetype maximumWriteLength(const QUuid &peripheral) const = 0;
};

} // namespace cinderly::setup
