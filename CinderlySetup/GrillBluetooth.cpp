#include "CinderlySetup/GrillBluetooth.h"

#include "CinderlySetup/DansonsBoard.h"
#include "CinderlySetup/GrillSupportCheck.h"
#include "CinderlySetup/LinkContinuation.h"
#include "CinderlySetup/MongooseGATT.h"
#include "CinderlySetup/QtBluetoothRadio.h"
#include "CinderlySetup/ReplyAssembler.h"

#include "Platform/Tasks/TaskErrors.h"

#include <algorithm>

namespace cinderly::setup {

// The connection in use; there is at most one. Made for each connection attempt and dropped when
// the connection ends.
struct GrillBluetooth::Link
{
    Link(QUuid peripheral, quint64 serial, platform::Clock &clock) : peripheral(peripheral), serial(serial), timeout(clock) {}

    QUuid peripheral;
    quint64 serial;
    // Pending from the start of the attempt until the link is ready or has failed.
    std::optional<LinkContinuation<void>> connect;
    QSet<QUuid> characteristics;
    // Pending while a call is in flight.
    std::optional<LinkContinuation<MongooseReply>> call;
    qint64 callID = 0;
    ReplyAssembler assembler;
    // The time limit of the connection attempt or of the call in flight.
    Deadline timeout;
    qint64 nextID = 1;
};

ScanStream &ScanStream::operator=(ScanStream &&other) noexcept
{
    if (this != &other) {
        end();
        m_events = std::move(other.m_events);
        m_onEnd = std::exchange(other.m_onEnd, {});
    }
    return *this;
}

void ScanStream::end()
{
    if (m_onEnd)
        std::exchange(m_onEnd, {})();
}

GrillBluetooth::GrillBluetooth(RadioFactory makeRadio, platform::Clock &clock)
    : m_makeRadio(makeRadio ? std::move(makeRadio) : RadioFactory(makeQtBluetoothRadio)), m_clock(clock), m_scanDeadline(clock)
{
}

// What still waits on the link fails with `disconnected`; a reader of the scan sees it end.
GrillBluetooth::~GrillBluetooth()
{
    m_lifetime.reset();
    failLink(BluetoothSetupError::disconnected());
    stopScanning(true);
}

ScanStream GrillBluetooth::scan(platform::Clock::Duration duration)
{
    auto events = std::make_shared<ScanStream::Events>();
    stopScanning(true);
    m_scan = events;
    const quint64 number = ++m_scanNumber;
    m_openScan = number;
    m_scanDuration = duration;
    m_seen.clear();
    if (!m_radio)
        m_radio = m_makeRadio(*this);
    startIfReady();
    // A reader that stops listening ends its scan, and only its own: a newer one runs on.
    const std::weak_ptr<int> alive = m_lifetime;
    return ScanStream(std::move(events), [this, alive, number] {
        if (!alive.expired() && m_openScan == number)
            stopScanning(false);
    });
}

void GrillBluetooth::stopScan()
{
    stopScanning(true);
}

void GrillBluetooth::startIfReady()
{
    if (!m_radio || !m_scan || m_scanning)
        return;
    const BluetoothAvailability state = m_radio->state();
    m_scan->yield(BluetoothScanEvent::availability(state));
    switch (state) {
    case BluetoothAvailability::unsupported:
    case BluetoothAvailability::unauthorized:
        stopScanning(true);
        return;
    case BluetoothAvailability::unknown:
    case BluetoothAvailability::resetting:
    case BluetoothAvailability::poweredOff:
        return;
    case BluetoothAvailability::poweredOn:
        break;
    }
    m_scanning = true;
    m_radio->startScan();
    // The deadline is set when scanning first begins; scanning again after the radio comes back
    // keeps it, so a scan never outlives the time it was given by more than the radio's pauses.
    if (!m_scanDeadline.isArmed())
        m_scanDeadline.arm(m_scanDuration, [this] { endOfScan(); });
}

void GrillBluetooth::endOfScan()
{
    if (m_scan)
        m_scan->yield(BluetoothScanEvent::finished());
    stopScanning(true);
}

void GrillBluetooth::stopScanning(bool finishing)
{
    m_scanDeadline.cancel();
    if (m_scanning && m_radio && m_radio->state() == BluetoothAvailability::poweredOn)
        m_radio->stopScan();
    m_scanning = false;
    if (finishing && m_scan)
        m_scan->finish();
    m_scan.reset();
    m_openScan = 0;
}

void GrillBluetooth::radioStateChanged()
{
    const BluetoothAvailability state = m_radio->state();
    const bool ready = state == BluetoothAvailability::poweredOn;
    if (m_scan) {
        if (m_scanning && !ready) {
            // The scan waits for the radio; its deadline stays.
            m_scanning = false;
            m_scan->yield(BluetoothScanEvent::availability(state));
        } else {
            startIfReady();
        }
    }
    if (!ready)
        failLink(BluetoothSetupError::unavailable(state));
}

void GrillBluetooth::discovered(const Advertisement &advertisement)
{
    const std::optional<QString> name = advertisement.localName ? advertisement.localName : advertisement.name;
    if (!name)
        return;
    const std::optional<DansonsBoard::Recognition> board = DansonsBoard::recognize(*name);
    if (!board)
        return;
    m_peripherals.insert(advertisement.peripheral);

    const auto previous = m_seen.constFind(advertisement.peripheral);
    const bool heard = previous != m_seen.cend();
    NearbyGrill grill;
    grill.id = advertisement.peripheral;
    grill.controllerID = *name;
    grill.board = board->board;
    grill.unlistedBoard = board->unlisted;
    grill.rssi = advertisement.rssi != Advertisement::rssiUnavailable ? advertisement.rssi : heard ? previous->rssi : -100;
    grill.connectable = advertisement.connectable ? advertisement.connectable : heard ? previous->connectable : std::nullopt;
    // A scan knows neither model nor firmware: only the board decides.
    grill.support = GrillSupportCheck::evaluate(*name, std::nullopt, std::nullopt);

    // RSSI jitters with every advertisement; only a new band or connectability is news.
    const bool changed = !heard || previous->signal() != grill.signal() || previous->connectable != grill.connectable;
    m_seen.insert(grill.id, grill);
    if (!changed || !m_scan)
        return;
    m_scan->yield(heard ? BluetoothScanEvent::updated(std::move(grill)) : BluetoothScanEvent::found(std::move(grill)));
}

platform::Task<void> GrillBluetooth::connect(QUuid grill)
{
    const std::weak_ptr<int> alive = m_lifetime;
    quint64 serial = 0;
    try {
        // The start is a local, not a temporary in the await: GCC 12 destroys those twice.
        std::function<void(LinkContinuation<void>)> start = [this, grill, &serial](LinkContinuation<void> answer) {
            if (!m_radio || m_radio->state() != BluetoothAvailability::poweredOn) {
                const BluetoothAvailability state = m_radio ? m_radio->state() : BluetoothAvailability::unknown;
                answer.fail(BluetoothSetupError::unavailable(state == BluetoothAvailability::poweredOn ? BluetoothAvailability::unknown
                                                                                                       : state));
                return;
            }
            if (m_link) {
                answer.fail(BluetoothSetupError::busy());
                return;
            }
            if (!m_peripherals.contains(grill)) {
                answer.fail(BluetoothSetupError::grillNotFound());
                return;
            }
            serial = ++m_linkSerial;
            m_link = std::make_unique<Link>(grill, serial, m_clock);
            m_link->connect.emplace(std::move(answer));
            armTimeLimit(connectLimit);
            m_radio->connectPeripheral(grill);
        };
        co_await awaitLinkContinuation<void>(std::move(start));
    } catch (const platform::CancellationError &) {
        // The attempt goes on without its caller: close the link it would leave behind.
        if (!alive.expired() && holdsLink(serial))
            disconnect();
        throw;
    }
}

platform::Task<MongooseReply> GrillBluetooth::call(FrameBuilder frame)
{
    std::function<void(LinkContinuation<MongooseReply>)> start = [this, frame = std::move(frame)](LinkContinuation<MongooseReply> answer) {
        if (!m_link || !m_link->characteristics.contains(MongooseGATT::txCtl()) || !m_link->characteristics.contains(MongooseGATT::data())) {
            answer.fail(BluetoothSetupError::disconnected());
            return;
        }
        Link &link = *m_link;
        const qint64 id = link.nextID++;
        link.callID = id;
        const QByteArray bytes = frame(id);
        // Announcing an empty request would only wait out the time limit.
        if (bytes.isEmpty()) {
            answer.fail(BluetoothSetupError::invalidReply());
            return;
        }
        link.call.emplace(std::move(answer));
        link.assembler = ReplyAssembler();
        const qsizetype size = std::clamp(m_radio->maximumWriteLength(link.peripheral), MongooseGATT::minimumWriteLength,
                                          MongooseGATT::maximumWriteLength);
        m_radio->write(link.peripheral, MongooseGATT::txCtl(), MongooseGATT::lengthPrefix(bytes.size()));
        for (const QByteArray &chunk : MongooseGATT::chunks(bytes, size))
            m_radio->write(link.peripheral, MongooseGATT::data(), chunk);
        armTimeLimit(callLimit);
    };
    co_return co_await awaitLinkContinuation<MongooseReply>(std::move(start));
}

void GrillBluetooth::disconnect()
{
    if (!m_link)
        return;
    const std::unique_ptr<Link> link = std::move(m_link);
    link->timeout.cancel();
    if (m_radio)
        m_radio->cancelConnection(link->peripheral);
}

GrillBluetooth::Link *GrillBluetooth::linkOf(const QUuid &peripheral) const
{
    return m_link && m_link->peripheral == peripheral ? m_link.get() : nullptr;
}

bool GrillBluetooth::holdsLink(quint64 serial) const
{
    return serial != 0 && m_link && m_link->serial == serial;
}

void GrillBluetooth::armTimeLimit(platform::Clock::Duration limit)
{
    m_link->timeout.arm(limit, [this] { failLink(BluetoothSetupError::timedOut()); });
}

void GrillBluetooth::failLink(const BluetoothSetupError &error)
{
    if (!m_link)
        return;
    const std::unique_ptr<Link> link = std::move(m_link);
    link->timeout.cancel();
    if (link->connect) {
        LinkContinuation<void> pending = std::move(*link->connect);
        link->connect.reset();
        pending.fail(error);
    }
    if (link->call) {
        LinkContinuation<MongooseReply> pending = std::move(*link->call);
        link->call.reset();
        pending.fail(error);
    }
    if (m_radio)
        m_radio->cancelConnection(link->peripheral);
}

void GrillBluetooth::connected(const QUuid &peripheral)
{
    if (linkOf(peripheral))
        m_radio->discoverServices(peripheral, MongooseGATT::rpcService());
}

// Only the link's own peripheral: a late report about an earlier attempt must not end this one.
void GrillBluetooth::failedToConnect(const QUuid &peripheral)
{
    if (linkOf(peripheral))
        failLink(BluetoothSetupError::connectionFailed());
}

void GrillBluetooth::disconnected(const QUuid &peripheral)
{
    if (linkOf(peripheral))
        failLink(BluetoothSetupError::disconnected());
}

void GrillBluetooth::servicesDiscovered(const QUuid &peripheral, bool failed, const QList<QUuid> &services)
{
    if (!linkOf(peripheral))
        return;
    if (failed || !services.contains(MongooseGATT::rpcService())) {
        failLink(BluetoothSetupError::rpcUnavailable());
        return;
    }
    m_radio->discoverCharacteristics(peripheral, MongooseGATT::rpcService(),
                                     {MongooseGATT::txCtl(), MongooseGATT::rxCtl(), MongooseGATT::data()});
}

void GrillBluetooth::characteristicsDiscovered(const QUuid &peripheral, const QUuid &service, bool failed,
                                               const QList<QUuid> &characteristics)
{
    Link *link = linkOf(peripheral);
    if (!link || service != MongooseGATT::rpcService())
        return;
    if (failed) {
        failLink(BluetoothSetupError::rpcUnavailable());
        return;
    }
    for (const QUuid &characteristic : characteristics)
        link->characteristics.insert(characteristic);
    const bool complete = link->characteristics.contains(MongooseGATT::rxCtl()) && link->characteristics.contains(MongooseGATT::txCtl()) &&
                          link->characteristics.contains(MongooseGATT::data());
    if (!complete) {
        failLink(BluetoothSetupError::rpcUnavailable());
        return;
    }
    m_radio->setNotify(peripheral, MongooseGATT::rxCtl(), true);
}

void GrillBluetooth::notificationStateUpdated(const QUuid &peripheral, const QUuid &characteristic, bool failed)
{
    Link *link = linkOf(peripheral);
    if (!link || characteristic != MongooseGATT::rxCtl())
        return;
    if (failed) {
        failLink(BluetoothSetupError::rpcUnavailable());
        return;
    }
    link->timeout.cancel();
    if (link->connect) {
        LinkContinuation<void> pending = std::move(*link->connect);
        link->connect.reset();
        pending.resume();
    }
}

void GrillBluetooth::valueUpdated(const QUuid &peripheral, const QUuid &characteristic, const QByteArray &value, bool failed)
{
    Link *link = linkOf(peripheral);
    if (!link || !link->call)
        return;
    if (failed) {
        failLink(BluetoothSetupError::invalidReply());
        return;
    }
    ReplyAssembler::Status status;
    if (characteristic == MongooseGATT::rxCtl())
        status = link->assembler.receiveLength(value);
    else if (characteristic == MongooseGATT::data())
        status = link->assembler.receiveData(value);
    else
        return;

    if (std::holds_alternative<ReplyAssembler::NeedMore>(status)) {
        m_radio->read(peripheral, MongooseGATT::data());
        return;
    }
    // The assembler's text is a diagnostic: the caller learns only that the reply was unusable.
    if (std::holds_alternative<ReplyAssembler::Failed>(status)) {
        failLink(BluetoothSetupError::invalidReply());
        return;
    }
    const std::optional<MongooseReply> reply = MongooseReply::decode(std::get<ReplyAssembler::Complete>(status).reply);
    if (!reply) {
        failLink(BluetoothSetupError::invalidReply());
        return;
    }
    // Another call's reply: the call waits on, its time limit still running.
    if (reply->id && *reply->id != link->callID)
        return;
    link->timeout.cancel();
    LinkContinuation<MongooseReply> pending = std::move(*link->call);
    link->call.reset();
    pending.resume(*reply);
}

void GrillBluetooth::wrote(const QUuid &peripheral, const QUuid &characteristic, bool failed)
{
    static_cast<void>(characteristic);
    const Link *link = linkOf(peripheral);
    if (failed && link && link->call)
        failLink(BluetoothSetupError::disconnected());
}

} // namespace cinderly::setup
