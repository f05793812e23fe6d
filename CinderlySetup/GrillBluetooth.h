#pragma once

#include "CinderlySetup/BluetoothRadio.h"
#include "CinderlySetup/BluetoothScanEvent.h"
#include "CinderlySetup/BluetoothSetupError.h"
#include "CinderlySetup/Deadline.h"
#include "CinderlySetup/MongooseFrame.h"
#include "CinderlySetup/MongooseReply.h"
#include "CinderlySetup/NearbyGrill.h"

#include "CinderlyLive/EventQueue.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/Task.h"

#include <QtCore/qhash.h>
#include <QtCore/qset.h>
#include <QtCore/quuid.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace cinderly::setup {

class GrillBluetooth;

// The events of one scan, read by one task. Dropping the stream ends the scan; next() gives
// nothing once the scan has ended and every event was read.
class ScanStream
{
public:
    using Events = live::EventQueue<BluetoothScanEvent>;

    ScanStream(std::shared_ptr<Events> events, std::function<void()> onEnd)
        : m_events(std::move(events)), m_onEnd(std::move(onEnd))
    {
    }
    ScanStream(ScanStream &&other) noexcept : m_events(std::move(other.m_events)), m_onEnd(std::exchange(other.m_onEnd, {})) {}
    ScanStream &operator=(ScanStream &&other) noexcept;
    ~ScanStream() { end(); }

    Events::Awaiter next() { return m_events->next(); }
    qsizetype pendingCount() const { return m_events->pendingCount(); }
    // The scan has ended; events not yet read are still there.
    bool isFinished() const { return m_events->isFinished(); }

private:
    void end();

    std::shared_ptr<Events> m_events;
    std::function<void()> m_onEnd;
};

// The Bluetooth Low Energy central of the grill set-up: it finds Pit Boss controllers nearby and
// talks to one at a time over a link, one RPC call at a time, each with its own id and time limit.
// Everything runs on the thread that made it, which the radio reports on; every wait is bounded by
// a time limit of its clock. Its caller, the ownership proof, keeps it alive while it waits on it.
class GrillBluetooth final : private BluetoothRadioDelegate
{
public:
    using RadioFactory = std::function<std::unique_ptr<BluetoothRadio>(BluetoothRadioDelegate &delegate)>;
    // The request's bytes for a call's id; empty when it cannot be encoded.
    using FrameBuilder = std::function<QByteArray(qint64 id)>;

    static constexpr std::chrono::seconds defaultScanDuration{30};
    static constexpr std::chrono::seconds connectLimit{20};
    static constexpr std::chrono::seconds callLimit{10};

    // The radio is made at the first scan, so nothing reaches Bluetooth before one is asked for.
    // Without a factory, BlueZ through Qt Bluetooth.
    explicit GrillBluetooth(RadioFactory makeRadio = {}, platform::Clock &clock = platform::SuspendingClock::shared());
    ~GrillBluetooth();
    GrillBluetooth(const GrillBluetooth &) = delete;
    GrillBluetooth &operator=(const GrillBluetooth &) = delete;

    // Whether this application may not use Bluetooth. BlueZ grants no access per application, so
    // here it never is; a refusal shows as the radio's state instead.
    static bool isBluetoothDenied() { return false; }

    // Scans until the time is up once scanning has begun, ending the scan before it. The stream
    // starts with the radio's state; a radio that is unsupported or refused ends it at once.
    ScanStream scan(platform::Clock::Duration duration = defaultScanDuration);
    // Ends the current scan without a finished event.
    void stopScan();

    // Connects, reads the grill's information and firmware and clock, and disconnects.
    platform::Task<GrillInfo> readInfo(QUuid grill);
    // Connects, writes the nonce (with the encoded password when one is given and not empty),
    // checks the grill's answer and disconnects.
    platform::Task<void> writeNonce(NonceWrite write, QUuid grill, std::optional<QString> password);

    // The two primitives the conversations are made of.
    platform::Task<void> connect(QUuid grill);
    platform::Task<MongooseReply> call(FrameBuilder frame);
    // Closes the link, if any, without answering what waits on it.
    void disconnect();

private:
    struct Link;

    // The radio's reports.
    void radioStateChanged() override;
    void discovered(const Advertisement &advertisement) override;
    void connected(const QUuid &peripheral) override;
    void failedToConnect(const QUuid &peripheral) override;
    void disconnected(const QUuid &peripheral) override;
    void servicesDiscovered(const QUuid &peripheral, bool failed, const QList<QUuid> &services) override;
    void characteristicsDiscovered(const QUuid &peripheral, const QUuid &service, bool failed,
                                   const QList<QUuid> &characteristics) override;
    void notificationStateUpdated(const QUuid &peripheral, const QUuid &characteristic, bool failed) override;
    void valueUpdated(const QUuid &peripheral, const QUuid &characteristic, const QByteArray &value, bool failed) override;
    void wrote(const QUuid &peripheral, const QUuid &characteristic, bool failed) override;

    void startIfReady();
    void endOfScan();
    void stopScanning(bool finishing);

    // The link of this peripheral, or null.
    Link *linkOf(const QUuid &peripheral) const;
    void armTimeLimit(platform::Clock::Duration limit);
    void failLink(const BluetoothSetupError &error);
    // Whether a conversation that began on the link with this serial may still close it.
    bool holdsLink(quint64 serial) const;

    RadioFactory m_makeRadio;
    platform::Clock &m_clock;
    std::unique_ptr<BluetoothRadio> m_radio;
    std::shared_ptr<ScanStream::Events> m_scan;
    quint64 m_scanNumber = 0;
    quint64 m_openScan = 0;
    platform::Clock::Duration m_scanDuration = defaultScanDuration;
    Deadline m_scanDeadline;
    bool m_scanning = false;
    // Every controller recognised in an advertisement; connecting looks grills up here.
    QSet<QUuid> m_peripherals;
    // The latest record of each grill heard during the current scan.
    QHash<QUuid, NearbyGrill> m_seen;
    std::unique_ptr<Link> m_link;
    quint64 m_linkSerial = 0;
    // Conversations check it after each wait: the object may be gone by then.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace cinderly::setup
