/*
 * Runs the live service's life from construction to stop, along with its diagnostics and the
 * reporting of the system's time zone. start() makes the first fleet load, then launches the
 * time-zone watcher and a poll loop, which from then on reloads the fleet or keeps the feeds in
 * step. stop() undoes this and raises m_stops, by which a start() still waiting for its load
 * learns that it must launch nothing. The store and the smoke service may be absent, so both are
 * tested before use.
 */
#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/Domain/SharedContainer.h"
#include "Cinderly/LiveService/LiveFeed.h"
#include "Cinderly/LiveService/LiveServiceLog.h"
#include "Cinderly/LiveService/ServiceFailures.h"
#include "Cinderly/LiveService/SmokeServiceHooks.h"
#include "Cinderly/LiveService/TimeZoneWatcher.h"

#include "CinderlyAPI/Core/InstallationID.h"
#include "CinderlyAPI/Outbox/FileJournalOutboxStore.h"
#include "CinderlyAPI/Outbox/FileMarkOutboxStore.h"
#include "CinderlyAPI/Outbox/JournalOutbox.h"
#include "CinderlyAPI/Outbox/MarkOutbox.h"
#include "CinderlyModels/Smokers/Me.h"
#include "CinderlyTessel/TesselAccountSource.h"
#include "CinderlyTessel/TesselAssertionAuth.h"

#include "Platform/Tasks/TaskErrors.h"
#include "Platform/UserDefaults.h"
#include "TesselCore/TesselLogger.h"

#include <QtCore/qtimezone.h>

#include <atomic>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

// The initializers run in the order the members are declared. m_client tests m_account after the
// argument was moved into it, so m_account must stay declared first. A client given without an
// account is dropped.
LiveService::LiveService(std::shared_ptr<api::TesselAccountSource> account, std::optional<api::CinderlyClient> client,
                         Environment environment, QObject *parent)
    : QObject(parent)
    , m_account(std::move(account))
    , m_client(m_account ? std::move(client) : std::nullopt)
    , m_clock(environment.clock ? environment.clock : &platform::ContinuousClock::shared())
    , m_now(environment.now ? std::move(environment.now) : std::function<Date()>(currentDate))
    , m_timeZoneID(environment.timeZoneID ? std::move(environment.timeZoneID)
                                          : std::function<QString()>([] { return QString::fromUtf8(QTimeZone::systemTimeZoneId()); }))
    , m_defaults(environment.defaults ? std::move(environment.defaults) : platform::UserDefaults::standard())
    , m_watchTimeZone(environment.watchTimeZone)
    , m_liveFeeds(environment.liveFeeds)
    , m_downloadFolder(std::move(environment.downloadFolder))
{
    // Both queues stay null from here on, which is why start() tests them before asking them
    // anything.
    if (!m_client)
        return;
    // Both queues live in the container the widget shares, so marks it queues join ours.
    std::shared_ptr<api::JournalOutboxStore> journalStore = std::move(environment.journalStore);
    if (!journalStore)
        journalStore = std::make_shared<api::FileJournalOutboxStore>(sharedContainerURL() + u"/JournalOutbox"_s);
    std::shared_ptr<api::MarkOutboxStore> markStore = std::move(environment.markStore);
    if (!markStore)
        markStore = std::make_shared<api::FileMarkOutboxStore>(sharedContainerURL() + u"/MarkOutbox/queue.json"_s);
    m_outbox = std::make_unique<api::JournalOutbox>(*m_client, std::move(journalStore));
    m_markOutbox = std::make_unique<api::MarkOutbox>(*m_client, std::move(markStore));
}

LiveService::~LiveService()
{
    // The tasks read the members below; they end first.
    m_tasks.close();
}

api::CinderlyClient LiveService::makeClient(std::shared_ptr<api::TesselAccountSource> account, Origin origin,
                                            platform::UserDefaults &defaults)
{
    const QUrl &baseURL = origin == Origin::localDevelopment ? api::CinderlyConfiguration::localDevelopmentBaseURL()
                                                             : api::CinderlyConfiguration::productionBaseURL();
    return api::TesselAssertionAuth::makeClient(std::move(account), baseURL, api::InstallationID::value(defaults), true,
                                                &LiveService::recordDiagnostic);
}

namespace {
// Atomic because events may be reported from other threads while the forwarder is being set.
std::atomic<LiveService::DiagnosticForwarder> diagnosticForwarder{nullptr};
}

void LiveService::setDiagnosticForwarder(DiagnosticForwarder forwarder)
{
    diagnosticForwarder.store(forwarder);
}

void LiveService::recordDiagnostic(const api::DiagnosticEvent &event)
{
    liveservicelog::data().notice(event.logLine());
    // Loaded once into a local, so a forwarder cleared between the test and the call cannot lead
    // to a call through null.
    if (const DiagnosticForwarder forward = diagnosticForwarder.load())
        forward(event);
}

QString LiveService::registeredDeviceKey()
{
    return u"Cinderly.registeredDeviceID"_s;
}

const api::CinderlyClient &LiveService::requireClient() const
{
    if (!m_client)
        throw ServiceError::notConnected();
    return *m_client;
}

bool LiveService::isSignedIn() const
{
    return m_account && m_account->isSignedIn();
}

void LiveService::publish(const Cook &cook)
{
    // The cache is updated before the store, so whatever the store's notification sets off already
    // finds the new cook here. A cook with the same id is replaced.
    m_cooks.insert(cook.id, cook);
    if (m_store)
        m_store->apply(cook);
}

platform::Task<void> LiveService::start()
{
    if (!isSignedIn() || !m_client) {
        if (m_store)
            m_store->applyLoaded({}, {}, {}, {}, std::nullopt);
        // Also after a session expired: pages that wait for the smoke list must not wait for ever.
        if (m_smokes)
            m_smokes->showNoSmokes();
        co_return;
    }
    // Once: the queue that did not read is kept aside, and new notes go to a fresh one.
    const bool notesSetAside = m_outbox && m_outbox->takeSetAsideQueue();
    // The journal queue was asked above, outside this condition: inside it, || would skip one
    // queue whenever the other had answered true. One toast covers both.
    if ((m_markOutbox && m_markOutbox->takeSetAsideQueue()) || notesSetAside) {
        if (m_store)
            m_store->show({u"queues-set-aside"_s, u"Notes waiting to be sent could not be read. They were kept aside."_s,
                           u"exclamationmark.triangle"_s});
    }
    // Compared after the load to notice a stop() in between: with 2 stops noted here, a stop()
    // during the wait makes it 3 and start() ends early.
    const quint64 stops = m_stops;
    try {
        co_await refresh(true);
    } catch (const platform::CancellationError &) {
        // Cancellation has to leave before the general handler, which would show it to the user as
        // a load problem.
        throw;
    } catch (...) {
        const ServiceError mapped = serviceError(std::current_exception());
        if (m_store) {
            m_store->setLoadProblem(mapped.errorDescription());
            // A failed first load still counts as loaded, with the problem shown beside it.
            // start() goes on to the poll loop, which tries the load again.
            m_store->setHasLoaded(true);
        }
    }
    // Stopped while the first load ran: nothing is left behind to poll.
    if (m_stops != stops)
        co_return;
    // These two guards let start() run again without a second watcher or a second loop.
    if (m_watchTimeZone && !m_zoneWatcher)
        watchTimeZone();
    if (!m_poll.isValid())
        m_poll = platform::launch(this, pollLoop());
}

void LiveService::watchTimeZone()
{
    m_zoneWatcher = std::make_unique<TimeZoneWatcher>(m_timeZoneID, [this] {
        platform::launch(this, timeZoneDidChange());
    });
}

void LiveService::stop()
{
    ++m_stops;
    m_poll.cancel();
    // An empty handle is not valid, so a later start() launches a new loop.
    m_poll = {};
    m_zoneWatcher.reset();
    // The ids are a list of their own, so removeFeed() can change the feeds while this loop runs.
    for (const QString &smokerID : followedSmokers())
        removeFeed(smokerID);
    for (const platform::TaskHandle<void> &restart : std::as_const(m_restarts))
        restart.cancel();
    m_restarts.clear();
}

platform::Task<void> LiveService::pollLoop()
{
    for (;;) {
        co_await m_clock->sleep(10s);
        // Ticks come every 10 s, but the list is reloaded only when its last refresh is more than
        // 60 s old. With a refresh at 0 s and ticks at exact tens, the one at 60 s does not reload
        // and the one at 70 s does.
        if (!m_lastListRefresh || m_clock->now() - *m_lastListRefresh > 60s) {
            try {
                auto load = [this] { return loadFleet(false); };
                co_await m_listLoads.load(false, std::move(load));
            } catch (const platform::CancellationError &) {
                // Ends the loop; swallowed like other failures, a cancelled poll would carry on.
                throw;
            } catch (...) {
                // The load has moved the connection state already; the next tick tries again.
            }
        } else {
            // Between reloads the feeds are still matched to the smokers, and the store's time
            // moves on.
            syncFeeds();
            if (m_store)
                m_store->setNow(now());
        }
    }
}

platform::Task<void> LiveService::timeZoneDidChange()
{
    // Forgets the zone last sent, so that it cannot hold back the update; the empty server zone
    // passed next matches no zone either.
    m_zoneSent.reset();
    co_await sendTimeZone(std::nullopt);
}

platform::Task<void> LiveService::sendTimeZone(std::optional<QString> serverZone)
{
    const QString zone = m_timeZoneID();
    // An empty optional equals no text, so an unknown server zone or a first send does not stop
    // here.
    if (!m_client || !isSignedIn() || serverZone == zone || m_zoneSent == zone)
        co_return;
    // Noted before the wait, so a second call during the update does not send the same zone twice.
    // It stays noted when sending fails; the zone goes out again only once this is cleared, as
    // timeZoneDidChange() does.
    m_zoneSent = zone;
    models::SettingsUpdate update;
    update.timeZone = zone;
    try {
        co_await m_client->updateSettings(update);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (const std::exception &error) {
        liveservicelog::app().error(u"Sending the time zone failed."_s, error);
    }
}

} // namespace cinderly
