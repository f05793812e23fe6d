/*
 * Drives Qt's Bluetooth Low Energy classes for the set-up: one scan, and at most one connection at
 * a time. Devices heard while scanning are kept under an identifier made from their address, and
 * only such a device can be connected to. A connection then goes through fixed steps: connect,
 * discover services, discover characteristics, and after that notifications, reads and writes.
 * m_phase records the step reached, so that a later signal or error is read in the right sense.
 * Results go to the delegate from the event loop, through queued connections or later().
 */
#include "CinderlySetup/QtBluetoothRadio.h"

#include <QtBluetooth/qbluetoothdeviceinfo.h>
#include <QtBluetooth/qbluetoothuuid.h>
#include <QtBluetooth/qlowenergycontroller.h>
#include <QtBluetooth/qlowenergyservice.h>

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

#include <deque>
#include <utility>

using namespace Qt::StringLiterals;

namespace cinderly::setup {

namespace {

// The namespace of the set-up's name-based peripheral identifiers.
const QUuid peripheralNamespace(u"9167e060-51bf-4197-a76f-ddc5b50737ec"_s);

// Qt reports 0 for a signal it has not measured; no advertisement is heard at 0 dBm.
int rssiOf(const QBluetoothDeviceInfo &info)
{
    return info.rssi() == 0 ? Advertisement::rssiUnavailable : info.rssi();
}

// Detaches the object's signals at once but leaves its destruction to the event loop, as one of
// its own functions may still be running.
template<class T>
void deleteLaterOf(QPointer<T> &object)
{
    if (object) {
        object->disconnect();
        object->deleteLater();
    }
    // A QPointer becomes null by itself only on destruction, which is still to come; clearing it
    // now makes the null checks elsewhere see the object as gone.
    object.clear();
}

// Holds the delegate by reference, so the delegate must outlive the radio. Calls about a
// peripheral other than the connected one are ignored, except connectPeripheral, which replaces
// the connection.
class QtBluetoothRadio final : public BluetoothRadio
{
public:
    explicit QtBluetoothRadio(BluetoothRadioDelegate &delegate);
    ~QtBluetoothRadio() override;

    BluetoothAvailability state() const override;
    void startScan() override;
    void stopScan() override;
    void connectPeripheral(const QUuid &peripheral) override;
    void cancelConnection(const QUuid &peripheral) override;
    void discoverServices(const QUuid &peripheral, const QUuid &service) override;
    void discoverCharacteristics(const QUuid &peripheral, const QUuid &service, const QList<QUuid> &characteristics) override;
    void setNotify(const QUuid &peripheral, const QUuid &characteristic, bool enabled) override;
    void read(const QUuid &peripheral, const QUuid &characteristic) override;
    void write(const QUuid &peripheral, const QUuid &characteristic, const QByteArray &value) override;
    qsizetype maximumWriteLength(const QUuid &peripheral) const override;

private:
    // The steps of a connection in order. controllerFailed and serviceFailed use them to decide
    // which request an error ends.
    enum class Phase { connecting, connected, discoveringServices, discoveringDetails, ready };

    void advertised(const QBluetoothDeviceInfo &info);
    void discoveryFailed(QBluetoothDeviceDiscoveryAgent::Error error);
    void hostModeChanged();
    void controllerFailed();
    void serviceFailed(QLowEnergyService::ServiceError error);
    void serviceStateChanged(QLowEnergyService::ServiceState state);
    void writeNext();
    void closeConnection();
    // Reports from the event loop, never from inside one of this radio's calls.
    template<class Report>
    void later(Report report)
    {
        // Posted to m_context, so a report still waiting when the radio is destroyed is dropped
        // with it and never runs on a dead `this`.
        QMetaObject::invokeMethod(&m_context, std::move(report), Qt::QueuedConnection);
    }

    BluetoothRadioDelegate &m_delegate;
    // Receiver of the queued signals and parent of the controller and service objects. Its
    // destruction discards waiting calls and deletes objects whose deferred deletion has not yet
    // run.
    QObject m_context;
    // Declared before m_adapterPresent because the constructor's initialiser for that flag reads
    // it, and members are initialised in declaration order.
    QBluetoothLocalDevice m_local;
    bool m_adapterPresent = false;
    // The last scan error. It shapes state() until hostModeChanged clears it; starting another
    // scan does not.
    std::optional<QBluetoothDeviceDiscoveryAgent::Error> m_discoveryError;
    QBluetoothDeviceDiscoveryAgent m_agent;
    // The latest information on each device heard. Stopping the scan leaves it in place, so a
    // grill can still be connected to afterwards.
    QHash<QUuid, QBluetoothDeviceInfo> m_devices;

    // The one connection.
    QUuid m_peripheral;
    Phase m_phase = Phase::connecting;
    QPointer<QLowEnergyController> m_controller;
    QPointer<QLowEnergyService> m_service;
    // Kept so that a failed discovery of details can be reported with the service it was for.
    QUuid m_serviceUuid;
    // The characteristic whose notifications are being switched.
    QUuid m_notifying;
    std::deque<std::pair<QUuid, QByteArray>> m_writes;
    // True while a write handed to the service awaits its confirmation.
    bool m_writing = false;
};

QtBluetoothRadio::QtBluetoothRadio(BluetoothRadioDelegate &delegate)
    : m_delegate(delegate), m_adapterPresent(!QBluetoothLocalDevice::allDevices().isEmpty() && m_local.isValid())
{
    // Zero means no time limit: the scan runs until stopScan.
    m_agent.setLowEnergyDiscoveryTimeout(0);
    QObject::connect(&m_agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, &m_context,
                     [this](const QBluetoothDeviceInfo &info) { advertised(info); }, Qt::QueuedConnection);
    // Updates count as advertisements too, so a name or signal strength that arrives after the
    // first sighting also reaches the delegate.
    QObject::connect(&m_agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, &m_context,
                     [this](const QBluetoothDeviceInfo &info, QBluetoothDeviceInfo::Fields) { advertised(info); },
                     Qt::QueuedConnection);
    QObject::connect(&m_agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, &m_context,
                     [this](QBluetoothDeviceDiscoveryAgent::Error error) { discoveryFailed(error); }, Qt::QueuedConnection);
    QObject::connect(&m_local, &QBluetoothLocalDevice::hostModeStateChanged, &m_context, [this] { hostModeChanged(); },
                     Qt::QueuedConnection);
}

QtBluetoothRadio::~QtBluetoothRadio()
{
    // Detached before stopping, so that stopping the agent sends nothing more to the delegate.
    m_agent.disconnect();
    m_agent.stop();
    closeConnection();
}

BluetoothAvailability QtBluetoothRadio::state() const
{
    // The power mode is read afresh on each call, while the adapter's presence and the scan error
    // are the values last recorded.
    return radioAvailability(m_adapterPresent, m_local.hostMode(), m_discoveryError);
}

void QtBluetoothRadio::startScan()
{
    if (!m_agent.isActive())
        m_agent.start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
}

void QtBluetoothRadio::stopScan()
{
    m_agent.stop();
}

void QtBluetoothRadio::advertised(const QBluetoothDeviceInfo &info)
{
    // A bit test, so devices with both classic and Low Energy radios pass; classic-only ones are
    // left out.
    if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration))
        return;
    const QUuid id = peripheralIdentifier(info.address());
    // Stored before the delegate hears of it, so that the delegate can connect straight from its
    // callback.
    m_devices.insert(id, info);
    Advertisement advertisement;
    advertisement.peripheral = id;
    // BlueZ keeps one name per device, from the advertisement or from the device itself.
    if (!info.name().isEmpty())
        advertisement.localName = info.name();
    advertisement.rssi = rssiOf(info);
    m_delegate.discovered(advertisement);
}

void QtBluetoothRadio::discoveryFailed(QBluetoothDeviceDiscoveryAgent::Error error)
{
    // Recorded first, because a delegate that asks for state() during the report must already see
    // the error.
    m_discoveryError = error;
    m_delegate.radioStateChanged();
}

void QtBluetoothRadio::hostModeChanged()
{
    // A change of mode makes the old scan error stale, and the adapter may have come or gone, so
    // both are renewed before the report.
    m_discoveryError.reset();
    m_adapterPresent = !QBluetoothLocalDevice::allDevices().isEmpty() && m_local.isValid();
    m_delegate.radioStateChanged();
}

void QtBluetoothRadio::connectPeripheral(const QUuid &peripheral)
{
    // There is room for one connection only, so the old one goes even when the new peripheral
    // turns out to be unknown.
    closeConnection();
    const auto device = m_devices.constFind(peripheral);
    if (device == m_devices.cend()) {
        // Queued, so that the caller is not called back before its own call has returned.
        later([this, peripheral] { m_delegate.failedToConnect(peripheral); });
        return;
    }
    m_peripheral = peripheral;
    m_phase = Phase::connecting;
    m_controller = QLowEnergyController::createCentral(*device, &m_context);
    // The identifier is captured by value, because m_peripheral may have been cleared or replaced
    // by the time the queued call runs.
    QObject::connect(m_controller, &QLowEnergyController::connected, &m_context, [this, peripheral] {
        m_phase = Phase::connected;
        m_delegate.connected(peripheral);
    }, Qt::QueuedConnection);
    QObject::connect(m_controller, &QLowEnergyController::disconnected, &m_context, [this, peripheral] {
        m_delegate.disconnected(peripheral);
    }, Qt::QueuedConnection);
    QObject::connect(m_controller, &QLowEnergyController::errorOccurred, &m_context, [this] { controllerFailed(); },
                     Qt::QueuedConnection);
    QObject::connect(m_controller, &QLowEnergyController::discoveryFinished, &m_context, [this, peripheral] {
        // A call queued before the connection was closed can still arrive, so the phase and the
        // controller are checked again.
        if (m_phase != Phase::discoveringServices || !m_controller)
            return;
        QList<QUuid> services;
        for (const QBluetoothUuid &service : m_controller->services())
            services.append(service);
        m_delegate.servicesDiscovered(peripheral, false, services);
    }, Qt::QueuedConnection);
    // Comes after the signals are connected, so that no early result is missed.
    m_controller->connectToDevice();
}

void QtBluetoothRadio::controllerFailed()
{
    // A copy, since the delegate may close the connection during the report, and that clears
    // m_peripheral.
    const QUuid peripheral = m_peripheral;
    switch (m_phase) {
    // Qt has one error signal for everything; the phase tells which request has failed and so
    // which answer the delegate is waiting for.
    case Phase::connecting:
        m_delegate.failedToConnect(peripheral);
        break;
    case Phase::discoveringServices:
        m_delegate.servicesDiscovered(peripheral, true, {});
        break;
    case Phase::connected:
    case Phase::discoveringDetails:
    case Phase::ready:
        // A lost connection is reported by the disconnected signal that follows.
        break;
    }
}

void QtBluetoothRadio::cancelConnection(const QUuid &peripheral)
{
    if (peripheral == m_peripheral)
        closeConnection();
}

// Also works with nothing open, as the destructor and connectPeripheral need. Writes still waiting
// are dropped without a report.
void QtBluetoothRadio::closeConnection()
{
    m_writes.clear();
    m_writing = false;
    deleteLaterOf(m_service);
    // Must come before the pointer is cleared below, while the controller can still be reached.
    if (m_controller)
        m_controller->disconnectFromDevice();
    deleteLaterOf(m_controller);
    // With a null identifier, later calls that name the old peripheral return early.
    m_peripheral = QUuid();
}

void QtBluetoothRadio::discoverServices(const QUuid &peripheral, const QUuid &service)
{
    // The filter is not used: Qt discovers every service, and the delegate is given the full list
    // to search.
    static_cast<void>(service);
    if (peripheral != m_peripheral || !m_controller)
        return;
    // Set before the request, because the discoveryFinished handler ignores results in any other
    // phase.
    m_phase = Phase::discoveringServices;
    m_controller->discoverServices();
}

void QtBluetoothRadio::discoverCharacteristics(const QUuid &peripheral, const QUuid &service, const QList<QUuid> &characteristics)
{
    // Not used as a filter either; all characteristics of the service are reported.
    static_cast<void>(characteristics);
    if (peripheral != m_peripheral || !m_controller)
        return;
    m_phase = Phase::discoveringDetails;
    m_serviceUuid = service;
    // Gives null when the controller has not found this service, so service discovery must have
    // finished first.
    m_service = m_controller->createServiceObject(QBluetoothUuid(service), &m_context);
    if (!m_service) {
        later([this, peripheral, service] { m_delegate.characteristicsDiscovered(peripheral, service, true, {}); });
        return;
    }
    QObject::connect(m_service, &QLowEnergyService::stateChanged, &m_context,
                     [this](QLowEnergyService::ServiceState state) { serviceStateChanged(state); }, Qt::QueuedConnection);
    QObject::connect(m_service, &QLowEnergyService::errorOccurred, &m_context,
                     [this](QLowEnergyService::ServiceError error) { serviceFailed(error); }, Qt::QueuedConnection);
    // Notifications and read results both end in valueUpdated, told apart only by the
    // characteristic they carry.
    QObject::connect(m_service, &QLowEnergyService::characteristicChanged, &m_context,
                     [this](const QLowEnergyCharacteristic &characteristic, const QByteArray &value) {
                         m_delegate.valueUpdated(m_peripheral, characteristic.uuid(), value, false);
                     }, Qt::QueuedConnection);
    QObject::connect(m_service, &QLowEnergyService::characteristicRead, &m_context,
                     [this](const QLowEnergyCharacteristic &characteristic, const QByteArray &value) {
                         m_delegate.valueUpdated(m_peripheral, characteristic.uuid(), value, false);
                     }, Qt::QueuedConnection);
    QObject::connect(m_service, &QLowEnergyService::characteristicWritten, &m_context,
                     [this](const QLowEnergyCharacteristic &characteristic, const QByteArray &) {
                         m_writing = false;
                         m_delegate.wrote(m_peripheral, characteristic.uuid(), false);
                         writeNext();
                     }, Qt::QueuedConnection);
    QObject::connect(m_service, &QLowEnergyService::descriptorWritten, &m_context, [this](const QLowEnergyDescriptor &descriptor) {
        // The signal carries only the descriptor, so the characteristic is taken from m_notifying.
        if (descriptor.type() == QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration)
            m_delegate.notificationStateUpdated(m_peripheral, m_notifying, false);
    }, Qt::QueuedConnection);
    m_service->discoverDetails();
}

void QtBluetoothRadio::serviceStateChanged(QLowEnergyService::ServiceState state)
{
    // Qt passes through other states on the way; the characteristics are complete only in this
    // one.
    if (m_phase != Phase::discoveringDetails || !m_service || state != QLowEnergyService::RemoteServiceDiscovered)
        return;
    // Set before the report, so that the delegate can go on at once and later general errors are
    // not taken for a failed discovery.
    m_phase = Phase::ready;
    QList<QUuid> characteristics;
    for (const QLowEnergyCharacteristic &characteristic : m_service->characteristics())
        characteristics.append(characteristic.uuid());
    m_delegate.characteristicsDiscovered(m_peripheral, m_service->serviceUuid(), false, characteristics);
}

void QtBluetoothRadio::serviceFailed(QLowEnergyService::ServiceError error)
{
    const QUuid peripheral = m_peripheral;
    switch (error) {
    case QLowEnergyService::CharacteristicWriteError: {
        const QUuid characteristic = m_writes.empty() ? QUuid() : m_writes.front().first;
        m_writes.clear();
        m_writing = false;
        m_delegate.wrote(peripheral, characteristic, true);
        break;
    }
    // The error does not say which characteristic was being read, so a null identifier is
    // reported.
    case QLowEnergyService::CharacteristicReadError:
        m_delegate.valueUpdated(peripheral, QUuid(), {}, true);
        break;
    case QLowEnergyService::DescriptorWriteError:
    case QLowEnergyService::DescriptorReadError:
        // The only descriptor written is the one that switches notifications on.
        m_delegate.notificationStateUpdated(peripheral, m_notifying, true);
        break;
    case QLowEnergyService::NoError:
    case QLowEnergyService::OperationError:
    case QLowEnergyService::UnknownError:
        // These errors belong to no particular request. They are reported only while details are
        // being discovered, as the failure of that step.
        if (m_phase == Phase::discoveringDetails)
            m_delegate.characteristicsDiscovered(peripheral, m_serviceUuid, true, {});
        break;
    }
}

void QtBluetoothRadio::setNotify(const QUuid &peripheral, const QUuid &characteristic, bool enabled)
{
    if (peripheral != m_peripheral || !m_service)
        return;
    // Only one switch is remembered, so wait for its report before asking for the next.
    m_notifying = characteristic;
    const QLowEnergyCharacteristic found = m_service->characteristic(QBluetoothUuid(characteristic));
    const QLowEnergyDescriptor configuration = found.clientCharacteristicConfiguration();
    // A missing characteristic ends here too, since an invalid one has no valid descriptor.
    // Without this descriptor the grill cannot be told to notify.
    if (!configuration.isValid()) {
        later([this, peripheral, characteristic] { m_delegate.notificationStateUpdated(peripheral, characteristic, true); });
        return;
    }
    m_service->writeDescriptor(configuration, enabled ? QLowEnergyCharacteristic::CCCDEnableNotification
                                                      : QLowEnergyCharacteristic::CCCDDisable);
}

void QtBluetoothRadio::read(const QUuid &peripheral, const QUuid &characteristic)
{
    if (peripheral != m_peripheral || !m_service)
        return;
    m_service->readCharacteristic(m_service->characteristic(QBluetoothUuid(characteristic)));
}

// Writes with response go one at a time, each after the last one's confirmation.
void QtBluetoothRadio::write(const QUuid &peripheral, const QUuid &characteristic, const QByteArray &value)
{
    if (peripheral != m_peripheral || !m_service)
        return;
    m_writes.emplace_back(characteristic, value);
    // With three writes in a row, the first goes out at once and the other two wait in the queue.
    if (!m_writing)
        writeNext();
}

void QtBluetoothRadio::writeNext()
{
    if (m_writes.empty() || !m_service)
        return;
    // Moved into a local value, because pop_front destroys the queue's element before the value is
    // used.
    const auto [characteristic, value] = std::move(m_writes.front());
    m_writes.pop_front();
    m_writing = true;
    m_service->writeCharacteristic(m_service->characteristic(QBluetoothUuid(characteristic)), value,
                                   QLowEnergyService::WriteWithResponse);
}

// The attribute protocol takes 3 bytes of every packet.
qsizetype QtBluetoothRadio::maximumWriteLength(const QUuid &peripheral) const
{
    if (peripheral != m_peripheral || !m_controller)
        return 0;
    // An mtu of 23 leaves 20 bytes for the value, and one of 247 leaves 244.
    return m_controller->mtu() - 3;
}

} // namespace

// The caller owns the radio and must keep the delegate alive for as long.
std::unique_ptr<BluetoothRadio> makeQtBluetoothRadio(BluetoothRadioDelegate &delegate)
{
    return std::make_unique<QtBluetoothRadio>(delegate);
}

QUuid peripheralIdentifier(const QBluetoothAddress &address)
{
    // A name-based UUID: the same address gives the same identifier in every run, with nothing
    // stored. Another namespace or another spelling of the address would change it.
    return QUuid::createUuidV5(peripheralNamespace, address.toString());
}

// The answers have a fixed rank: a missing adapter, then a scan error, then the power mode. A
// PoweredOffError therefore gives poweredOff even if the host mode reads as connectable.
BluetoothAvailability radioAvailability(bool adapterPresent, QBluetoothLocalDevice::HostMode hostMode,
                                        std::optional<QBluetoothDeviceDiscoveryAgent::Error> discoveryError)
{
    if (!adapterPresent)
        return BluetoothAvailability::unsupported;
    if (discoveryError) {
        switch (*discoveryError) {
        // Counts as no error, so the power mode below decides.
        case QBluetoothDeviceDiscoveryAgent::NoError:
            break;
        case QBluetoothDeviceDiscoveryAgent::PoweredOffError:
            return BluetoothAvailability::poweredOff;
        case QBluetoothDeviceDiscoveryAgent::MissingPermissionsError:
        case QBluetoothDeviceDiscoveryAgent::InputOutputError:
            return BluetoothAvailability::unauthorized;
        case QBluetoothDeviceDiscoveryAgent::InvalidBluetoothAdapterError:
        case QBluetoothDeviceDiscoveryAgent::UnsupportedPlatformError:
        case QBluetoothDeviceDiscoveryAgent::UnsupportedDiscoveryMethod:
        case QBluetoothDeviceDiscoveryAgent::LocationServiceTurnedOffError:
            return BluetoothAvailability::unsupported;
        case QBluetoothDeviceDiscoveryAgent::UnknownError:
            return BluetoothAvailability::unknown;
        }
    }
    // Every mode other than HostPoweredOff counts as on, since scanning does not need the computer
    // to be discoverable.
    return hostMode == QBluetoothLocalDevice::HostPoweredOff ? BluetoothAvailability::poweredOff : BluetoothAvailability::poweredOn;
}

} // namespace cinderly::setup
