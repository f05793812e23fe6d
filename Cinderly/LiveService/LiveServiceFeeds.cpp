// Live feeds: one live session per recording smoker, its events carried into the cook cache and
// the store, the fleet's connection state derived from the feeds, and ended feeds refreshed or
// restarted.

#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/LiveService/CookConversions.h"
#include "Cinderly/LiveService/LiveFeed.h"
#include "Cinderly/LiveService/LiveServiceLog.h"
#include "Cinderly/LiveService/RecordConversions.h"

#include "CinderlyLive/LiveEvent.h"
#include "CinderlyLive/URLSessionWebSocketConnector.h"
#include "CinderlyModels/Live/Reading.h"

#include "Platform/Tasks/TaskErrors.h"
#include "TesselCore/LogSafeText.h"
#include "TesselCore/TesselLogger.h"

#include <QtCore/qrandom.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// Uniform over -1 to 1, both ends included.
double feedJitter()
{
    // A double holds every whole number up to 2^53 exactly, so no draw is rounded. bounded
    // excludes its limit, hence top + 1 to let top itself be drawn.
    constexpr quint64 top = quint64(1) << 53;
    const quint64 drawn = QRandomGenerator::global()->bounded(top + 1);
    if (drawn == top)
        return 1.0;
    // Scales 0 to 2^53 onto -1 to 1: a draw of 0 gives -1, and 2^52 gives 0.5 * 2 - 1 = 0.
    return double(drawn) * 0x1p-53 * 2.0 - 1.0;
}

// Logs carry at most the first eight characters of a smoker's ID, passed through logSafeText.
QString feedLogName(const QString &smokerID)
{
    return tessel::logSafeText(smokerID.left(8));
}

} // namespace

// Returns a copy of the keys, which lets syncFeeds remove feeds from m_feeds while it walks this
// list.
QStringList LiveService::followedSmokers() const
{
    QStringList ids;
    for (const auto &[smokerID, feed] : m_feeds)
        ids.append(smokerID);
    return ids;
}

// True from the moment ended schedules the restart until restartFeed has finished its wait.
bool LiveService::isRestartPending(const QString &smokerID) const
{
    return m_restarts.contains(smokerID);
}

// No value means that the smoker has no feed at all, which differs from a feed that is still
// connecting or waiting.
std::optional<live::LiveConnectionState> LiveService::feedConnection(const QString &smokerID) const
{
    const auto feed = m_feeds.find(smokerID);
    if (feed == m_feeds.end())
        return std::nullopt;
    return feed->second->state.connection;
}

// Looks at the connection alone. Unlike publishConnection, it doesn't count a feed as live because
// it is polling.
bool LiveService::hasConnectedFeed(const QString &smokerID) const
{
    const std::optional<live::LiveConnectionState> connection = feedConnection(smokerID);
    return connection && connection->is<live::LiveConnectionState::Connected>();
}

// Brings m_feeds in line with m_smokers: a smoker with an active cook should have a feed, the
// others none. Feeds that already fit are left running, so repeated calls don't restart them.
// loadFleet calls this after replacing the list, and restartFeed after its wait.
void LiveService::syncFeeds()
{
    if (!m_client || !isSignedIn() || !m_liveFeeds)
        return;
    QSet<QString> wanted;
    for (const models::Smoker &smoker : m_smokers) {
        if (smoker.activeCookId)
            wanted.insert(smoker.id);
    }
    for (const QString &smokerID : followedSmokers()) {
        if (!wanted.contains(smokerID))
            removeFeed(smokerID);
    }
    for (const models::Smoker &smoker : m_smokers) {
        // A smoker waiting for its restart is left to it.
        if (wanted.contains(smoker.id) && !m_feeds.contains(smoker.id) && !m_restarts.contains(smoker.id))
            startFeed(smoker.id);
    }
}

void LiveService::startFeed(const QString &smokerID)
{
    if (!m_client)
        return;
    // Made on first use and then shared by the sessions that follow.
    if (!m_connector)
        m_connector = std::make_shared<live::URLSessionWebSocketConnector>(m_clock);
    // The resume cursor is empty, so a restarted feed begins afresh instead of continuing where
    // the last session stopped.
    auto session = std::make_shared<live::LiveSession>(smokerID, *m_client, live::LiveOptions(), m_connector,
                                                       live::ResumeCursor(), feedJitter, m_clock);
    auto feed = std::make_unique<LiveFeed>(LiveFeed{session, {}, live::LiveState(smokerID)});
    // The task handle is kept in the feed so that removeFeed can cancel it.
    feed->task = platform::launch(this, consumeFeed(session, smokerID));
    m_feeds[smokerID] = std::move(feed);
    liveservicelog::app().notice(u"Live socket started for smoker "_s + feedLogName(smokerID));
}

// Takes the session and the ID by value because the coroutine outlives the call that launched it.
// Its shared pointer keeps the session alive even after the feed has left m_feeds.
platform::Task<void> LiveService::consumeFeed(std::shared_ptr<live::LiveSession> session, QString smokerID)
{
    session->start();
    for (;;) {
        // An empty event marks the end of the stream and so the end of this task.
        std::optional<live::LiveEvent> event = co_await session->events().next();
        if (!event)
            co_return;
        // This may remove the feed. The loop still runs on until the stream ends, and receive
        // drops whatever comes after.
        receive(*event, smokerID);
    }
}

void LiveService::removeFeed(const QString &smokerID)
{
    const auto found = m_feeds.find(smokerID);
    if (found == m_feeds.end())
        return;
    // Taken out of the map before it is cancelled and stopped, so an event still on its way finds
    // no feed and can't trigger a restart through ended.
    const std::unique_ptr<LiveFeed> feed = std::move(found->second);
    m_feeds.erase(found);
    feed->task.cancel();
    // Closes the socket and returns at once; the session goes with the feed's task.
    feed->session->stop();
    publishConnection();
}

// Folds the feeds into one connection state for the store. With one feed connected and another on
// its second attempt, the result is reconnecting; with no feeds it is online, unless the store is
// offline, which then stays.
void LiveService::publishConnection()
{
    if (!m_store)
        return;
    using Connection = FleetStoreInterface::ClientConnection;
    bool anyLive = false;
    bool reconnecting = false;
    for (const auto &[smokerID, feed] : m_feeds) {
        const live::LiveConnectionState &connection = feed->state.connection;
        if (connection.is<live::LiveConnectionState::Connected>() || feed->state.isPolling)
            anyLive = true;
        // A polling feed still delivers, so its socket's retries don't make the fleet show as
        // reconnecting.
        if (feed->state.isPolling)
            continue;
        if (connection.is<live::LiveConnectionState::WaitingToReconnect>())
            reconnecting = true;
        // The first attempt is an ordinary start. Only from the second on does connecting count as
        // reconnecting.
        if (const auto *connecting = std::get_if<live::LiveConnectionState::Connecting>(&connection.value);
            connecting && connecting->attempt > 1)
            reconnecting = true;
    }
    const Connection current = m_store->connection();
    // Only a feed that gets through says the service can be reached again.
    if (current.isOffline() && !anyLive)
        return;
    const Connection next = reconnecting ? Connection::reconnecting() : Connection::online();
    // Written only on a change, since this runs after many events that leave the state as it was.
    if (next != current)
        m_store->setConnection(next);
}

// Handles a session that ended by itself or was stopped. The feed is erased first, so
// publishConnection no longer counts it and a later syncFeeds may start a new one.
void LiveService::ended(live::LiveEndReason reason, const QString &smokerID)
{
    // The session's task is left to end with its stream; anything it still delivers finds no feed.
    if (m_feeds.erase(smokerID) == 0)
        return;
    publishConnection();
    switch (reason) {
    case live::LiveEndReason::accessEnded:
    case live::LiveEndReason::smokerRemoved:
        liveservicelog::app().notice(u"Live socket for smoker "_s + feedLogName(smokerID)
                                     + u" ended: access ended or smoker removed"_s);
        // Reloads the smokers, because the list held here may still name one that is gone. The
        // load ends in syncFeeds, which starts a feed again only if the fresh list calls for one.
        platform::launch(this, refreshQuietly());
        break;
    case live::LiveEndReason::notSignedIn:
    case live::LiveEndReason::protocolError:
        liveservicelog::app().notice(u"Live socket for smoker "_s + feedLogName(smokerID) + u" ended; restarting in 30 s"_s);
        // Cancels an earlier wait before its entry is replaced, so a smoker has one restart
        // pending at most.
        if (const auto pending = m_restarts.constFind(smokerID); pending != m_restarts.cend())
            pending->cancel();
        m_restarts.insert(smokerID, platform::launch(this, restartFeed(smokerID)));
        break;
    case live::LiveEndReason::stopped:
        break;
    }
}

// Starts nothing itself. After the wait syncFeeds decides, so a smoker whose cook ended during the
// 30 seconds gets no new feed.
platform::Task<void> LiveService::restartFeed(QString smokerID)
{
    co_await m_clock->sleep(30s);
    // Has to come before syncFeeds, which skips smokers that still have an entry here.
    m_restarts.remove(smokerID);
    syncFeeds();
}

// For launches whose result nobody awaits: a failed load ends here, and only cancellation goes
// further.
platform::Task<void> LiveService::refreshQuietly()
{
    try {
        co_await refresh(true);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        // The load has already shown what it could; the poll tries again.
    }
}

// Applies an event to the feed's own state first, then carries it to the cook cache and the store
// according to its type. Events for a smoker without a feed are dropped.
void LiveService::receive(const live::LiveEvent &event, const QString &smokerID)
{
    const auto found = m_feeds.find(smokerID);
    if (found == m_feeds.end())
        return;
    live::LiveState &state = found->second->state;
    // Comes before the handlers, because publishConnection and the copies below read the updated
    // state.
    state.apply(event, models::Timestamp{millisecondsSince1970(now())});
    // The flag is taken and cleared in one go, so one request for a reload starts one reload. The
    // chart queues are emptied with it because chart readings are kept in m_cooks here.
    const bool chartNeedsReload = state.chartNeedsReload;
    state.chartNeedsReload = false;
    state.pendingChartReadings.clear();
    state.pendingChartEvents.clear();
    // Null when the smoker is not in the current list. It points into m_smokers, so it must not be
    // kept beyond this call.
    const models::Smoker *smoker = findSmoker(m_smokers, smokerID);
    // The handlers below may end the feed; they read a copy of what they need.
    const std::optional<models::Cook> stateCook = state.cook;
    const std::optional<models::Reading> latest = state.latest;

    // Set when the event ended the feed, so that no chart reload is started below on its behalf.
    bool endedFeed = false;
    std::visit(
        [&](const auto &value) {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, live::LiveConnectionState>) {
                if (const auto *end = std::get_if<live::LiveConnectionState::Ended>(&value.value)) {
                    endedFeed = true;
                    ended(end->reason, smokerID);
                } else {
                    publishConnection();
                }
            } else if constexpr (std::is_same_v<Value, live::LiveEvent::Polling>) {
                publishConnection();
            } else if constexpr (std::is_same_v<Value, live::LiveEvent::Snapshot>) {
                if (smoker)
                    receiveSnapshot(value.snapshot, *smoker);
            } else if constexpr (std::is_same_v<Value, models::RealtimeReading>) {
                // Uses the state's merged reading instead of the event's own value, whose type
                // differs. The event supplies only the cook's ID.
                if (latest)
                    applyLiveReading(value.cookId, *latest, smokerID);
            } else if constexpr (std::is_same_v<Value, models::RealtimeState>) {
                // Cooks missing from the cache are skipped. A cached one is copied, changed and
                // handed to publish, so the entry isn't edited halfway.
                if (const auto held = m_cooks.constFind(value.cookId); held != m_cooks.cend()) {
                    Cook cook = *held;
                    cook.state = cookState(value.state);
                    cook.streamContested = isContested(value.streamState);
                    publish(cook);
                }
            } else if constexpr (std::is_same_v<Value, models::CookEvent>) {
                // Leaves only the visitor: the reload check after std::visit still runs.
                if (!stateCook)
                    return;
                if (const auto held = m_cooks.constFind(stateCook->id); held != m_cooks.cend()) {
                    Cook cook = *held;
                    // Qualified because the member function apply would otherwise hide the free
                    // function of that name. Its result says whether the cook changed and needs
                    // publishing.
                    if (cinderly::apply(value, cook, smoker))
                        publish(cook);
                }
            } else if constexpr (std::is_same_v<Value, models::RealtimeMark>) {
                if (const auto held = m_cooks.constFind(value.mark.cookId); held != m_cooks.cend()) {
                    Cook cook = *held;
                    // Removing by ID before adding makes an update replace the mark instead of
                    // doubling it. A deletion stops after the removal; other actions, unknown ones
                    // included, add the mark as sent.
                    cook.marks.removeIf([&](const Mark &each) { return each.id == value.mark.id; });
                    if (value.action != models::RealtimeMark::Action::deleted) {
                        cook.marks.append(makeMark(value.mark));
                        sortMarks(cook.marks);
                    }
                    publish(cook);
                }
            } else if constexpr (std::is_same_v<Value, models::RealtimeCommand>) {
                if (m_store)
                    m_store->apply(makeCommandStatus(value.command, latest));
            } else if constexpr (std::is_same_v<Value, models::RealtimeAlert>) {
                receiveAlert(value, stateCook ? std::optional<QString>(stateCook->id) : std::nullopt);
            } else if constexpr (std::is_same_v<Value, models::RealtimeCook>) {
                receiveCook(value, smoker);
            }
            // A resync or a server error changes nothing here.
        },
        event.value);

    // Comes after the handlers, so the cook they published is in place before the reload starts.
    if (!endedFeed && chartNeedsReload && stateCook)
        startReadingsReload(stateCook->id, smoker);
}

// Makes the store match a full snapshot. apply updates the cook cache first, since the store is
// later given the cook from there.
void LiveService::receiveSnapshot(const models::LiveSnapshot &snapshot, const models::Smoker &smoker)
{
    const QList<ActiveAlert> shown = apply(snapshot, smoker);
    if (m_store) {
        for (const ActiveAlert &alert : shown)
            m_store->receive(alert);
        // Alerts missing from the snapshot are removed only if they belong to its cook. If it
        // shows A while the store holds A and B for that cook and C for another, B goes and C
        // stays. Without a cook, the comparison matches alerts that have no cook ID either.
        const std::optional<QString> cookID = snapshot.cook ? std::optional<QString>(snapshot.cook->id) : std::nullopt;
        for (const ActiveAlert &alert : m_store->alerts(smoker.id)) {
            const bool stillActive = std::any_of(shown.cbegin(), shown.cend(), [&](const ActiveAlert &each) { return each.id == alert.id; });
            if (!stillActive && alert.cookID == cookID)
                m_store->removeAlert(alert.id);
        }
    }
    // Applying the snapshot may have let the store go.
    if (m_store) {
        for (const models::Command &command : snapshot.openCommands)
            m_store->apply(makeCommandStatus(command, snapshot.latest));
    }
    // apply wrote the cook only to m_cooks, so the store gets it here, with its readings and
    // marks.
    if (snapshot.cook && m_store) {
        if (const auto held = m_cooks.constFind(snapshot.cook->id); held != m_cooks.cend())
            m_store->apply(*held);
    }
    // A snapshot that arrived shows the service can be reached, so this lifts an offline state
    // directly.
    if (m_store)
        m_store->setConnection(FleetStoreInterface::ClientConnection::online());
}

void LiveService::receiveAlert(const models::RealtimeAlert &event, const std::optional<QString> &stateCookID)
{
    const models::Alert &alert = event.alert;
    const bool cleared = alert.clearedAt.has_value();
    if (event.action == models::RealtimeAlert::Action::fired && !cleared) {
        // An alert that names no cook is taken to belong to the one the feed is following.
        const std::optional<QString> cookID = alert.cookId ? alert.cookId : stateCookID;
        if (!cookID || !m_store)
            return;
        // The alert's wording is built from the cook, so an alert for a cook not in the cache is
        // not shown.
        const auto held = m_cooks.constFind(*cookID);
        if (held == m_cooks.cend())
            return;
        m_store->receive(makeActiveAlert(alert, *held, m_displayUnit() == TemperatureUnit::celsius));
        return;
    }
    // A fired event whose alert already has a clearing time counts as cleared. An unknown action
    // removes the alert only when that time is set; without it, nothing changes.
    const bool removes = event.action == models::RealtimeAlert::Action::cleared
        || (event.action == models::RealtimeAlert::Action::fired && cleared)
        || (event.action == models::RealtimeAlert::Action::unrecognized && cleared);
    if (removes && m_store)
        m_store->removeAlert(alert.id);
}

void LiveService::receiveCook(const models::RealtimeCook &event, const models::Smoker *smoker)
{
    const models::Cook &serviceCook = event.cook;
    const auto held = m_cooks.constFind(serviceCook.id);
    // Starts from the cached cook when there is one, so its readings and marks survive; the event
    // overwrites only the fields below.
    Cook cook = held != m_cooks.cend() ? *held : makeCook(serviceCook, smoker);
    cook.title = serviceCook.title;
    cook.notes = serviceCook.notes;
    cook.rating = serviceCook.rating;
    cook.state = cookState(serviceCook.state);
    cook.streamContested = isContested(serviceCook.streamState);
    cook.autoStopHours = serviceCook.autoStopHours;
    // Assigned even when empty, so a stop time the service no longer reports is cleared here as
    // well.
    cook.stoppedAt = serviceCook.stoppedAt ? std::optional<Date>(serviceCook.stoppedAt->date()) : std::nullopt;
    cook.stopReason = stopReason(serviceCook.stopReason);
    // No list means the foods weren't sent and stay as they are. An empty list removes them all.
    if (event.foodItems) {
        cook.foodItems.clear();
        for (const models::FoodItem &item : *event.foodItems)
            cook.foodItems.append(foodItem(item, smoker));
    }
    publish(cook);
    // Starting or stopping a cook changes which smokers need a feed. syncFeeds reads that from the
    // smoker list, so the list is loaded again.
    if (event.action == models::RealtimeCook::Action::started || event.action == models::RealtimeCook::Action::stopped)
        platform::launch(this, refreshQuietly());
}

// Returns true only if the reading was added. An unknown cook or a reading that isn't newer gives
// false and leaves everything untouched.
bool LiveService::applyLiveReading(const QString &cookID, const models::Reading &reading, const QString &smokerID)
{
    const auto held = m_cooks.find(cookID);
    if (held == m_cooks.end())
        return false;
    const Reading *last = held->latestReading();
    // Keeps readings in rising order of arrival and drops repeats: after one received at 12:00:05,
    // another at 12:00:05 or earlier is ignored.
    if (last && reading.receivedAt.date() <= last->time)
        return false;
    // In place: the cook's readings are shared with the copies the store holds, and an append
    // costs the same however long the cook has run.
    held->readings.append(makeReading(reading, findSmoker(m_smokers, smokerID)));
    // The first reading is what turns a waiting cook live; other states are left alone.
    if (held->state == CookState::waiting)
        held->state = CookState::live;
    if (m_store)
        m_store->apply(*held);
    return true;
}

} // namespace cinderly
