/*
 * Folds live events one by one into a LiveState and answers questions about the result. apply
 * visits the event's variant with an EventApplier, whose overloads edit the state in place: a full
 * snapshot replaces most of it, and the other messages patch it. Cook ids guard the patches, so
 * readings and state changes of another cook do not mix in. The clock taken from each snapshot
 * later serves the methods that work out ages, status and estimates.
 */
#include "CinderlyLive/LiveState.h"

#include "CinderlyLive/LiveEvent.h"

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Presentation/LifecycleStatus.h"

#include <algorithm>
#include <variant>

using namespace Qt::StringLiterals;

namespace cinderly::live {

namespace {

using models::Timestamp;

// A partial reading carries only what changed: the rest comes from the reading before it.
models::Reading mergedReading(const models::Reading &incoming, const std::optional<models::Reading> &previous)
{
    // Without a previous reading, a partial one is kept with its gaps.
    if (!incoming.partial || !previous)
        return incoming;
    // Whatever is not filled in below, such as receivedAt, stays that of the incoming reading.
    models::Reading merged = incoming;
    if (!merged.unit)
        merged.unit = previous->unit;
    if (!merged.grill)
        merged.grill = previous->grill;
    if (!merged.setpoint)
        merged.setpoint = previous->setpoint;
    // Probes are carried over as a whole list, not one by one: after probes 1 and 2, a partial
    // reading with only probe 2 leaves only probe 2.
    if (merged.probes.empty())
        merged.probes = previous->probes;
    return merged;
}

// Keeps the list sorted by time, a new or moved mark after those of the same time: the same
// order as appending and sorting stably, without the sort.
void insertMarkSorted(std::vector<models::Mark> &marks, models::Mark mark)
{
    // Finds the first mark later than the new one, so with times 10, 20, 20, 30 a new 20 goes just
    // before the 30. The list must already be sorted, which sortedMarks ensures for each snapshot
    // taken over.
    const auto place = std::upper_bound(marks.begin(), marks.end(), mark.at,
                                        [](Timestamp at, const models::Mark &each) { return at < each.at; });
    marks.insert(place, std::move(mark));
}

std::vector<models::Mark> sortedMarks(std::vector<models::Mark> marks)
{
    std::stable_sort(marks.begin(), marks.end(), [](const models::Mark &a, const models::Mark &b) { return a.at < b.at; });
    return marks;
}

std::optional<models::TemperatureUnit> unitText(const models::JSONValue::Object &data)
{
    const auto found = data.find(u"unit"_s);
    if (found == data.end())
        return std::nullopt;
    const std::optional<QString> text = found->second.stringValue();
    // The match is exact, and an empty optional equals neither letter, so anything but "F" or "C"
    // gives no unit.
    if (text == u"F"_s)
        return models::TemperatureUnit::fahrenheit;
    if (text == u"C"_s)
        return models::TemperatureUnit::celsius;
    return std::nullopt;
}

std::optional<QString> channelOf(const models::CookEvent &event)
{
    const auto found = event.data.find(u"channel"_s);
    return found == event.data.end() ? std::nullopt : found->second.stringValue();
}

// "startTemperature" when present, and only without it "temperature"; a value that is no number
// counts as none, without falling back.
std::optional<double> stallStartValue(const models::JSONValue::Object &data)
{
    auto found = data.find(u"startTemperature"_s);
    if (found == data.end())
        found = data.find(u"temperature"_s);
    return found == data.end() ? std::nullopt : found->second.numberValue();
}

// Holds a reference to the state and lives only for one visit. std::visit needs a matching
// overload for every alternative, which is why even events that change nothing have one.
struct EventApplier
{
    LiveState &state;
    Timestamp now;

    void operator()(const LiveConnectionState &connection) { state.connection = connection; }
    void operator()(const LiveEvent::Polling &polling) { state.isPolling = polling.active; }

    void operator()(const LiveEvent::Snapshot &event)
    {
        const models::LiveSnapshot &snapshot = event.snapshot;
        // Clock and viewers are taken from every snapshot, before the early return for a resumed
        // hello.
        state.clock = models::ServerClock(snapshot.serverTime, now);
        state.viewers = snapshot.viewers;
        // After a resumed connection the state already held goes on, and only a fast mode that was
        // sent is taken. While still loading there is nothing to go on from, so the snapshot is
        // applied in full.
        if (event.origin == SnapshotOrigin::helloResumed && !state.isLoading) {
            if (snapshot.fastMode)
                state.fastMode = *snapshot.fastMode;
            return;
        }
        // Must be worked out before state.cook is overwritten. No cook on both sides counts as the
        // same; going from none to one, or from one id to another, does not.
        const bool sameCook = (!state.cook && !snapshot.cook)
            || (state.cook && snapshot.cook && state.cook->id == snapshot.cook->id);
        state.cook = snapshot.cook;
        state.latest = snapshot.latest;
        // Emptied first, so a channel the snapshot no longer lists loses its estimate.
        state.estimates.clear();
        for (const models::Estimate &estimate : snapshot.estimates)
            state.estimates.insert_or_assign(estimate.channel, estimate);
        state.commands = snapshot.openCommands;
        state.activeAlerts = snapshot.activeAlerts;
        state.recentMarks = sortedMarks(snapshot.recentMarks);
        // A list that was sent wins even when empty; a missing one keeps the current items unless
        // the cook changed.
        if (snapshot.foodItems)
            state.foodItems = *snapshot.foodItems;
        else if (!sameCook)
            state.foodItems.clear();
        // Unlike in a resumed hello, a missing value here means off.
        state.fastMode = snapshot.fastMode.value_or(false);
        // Stalls are built from cook events alone, so they must survive a snapshot of the same
        // cook.
        if (!sameCook)
            state.stalls.clear();
        // A poll that finds the same cook leaves the chart alone. isLoading is read here and so
        // may be cleared only afterwards.
        if (event.origin == SnapshotOrigin::hello || state.isLoading || !sameCook)
            state.chartNeedsReload = true;
        state.isLoading = false;
    }

    void operator()(const models::RealtimeReading &message)
    {
        // With no cook held, a reading is accepted whatever its cook id.
        if (state.cook && state.cook->id != message.cookId)
            return;
        const models::Reading &reading = message.reading;
        // Only a strictly newer reading becomes the latest: with 12:05 held, one from 12:04 is
        // passed over here, yet its estimates are applied and it still joins the pending chart
        // readings.
        if (!state.latest || state.latest->receivedAt < reading.receivedAt)
            state.latest = mergedReading(reading, state.latest);
        if (message.estimates) {
            for (const models::Estimate &estimate : *message.estimates)
                state.estimates.insert_or_assign(estimate.channel, estimate);
        }
        if (state.cook && (!state.cook->lastReadingAt || *state.cook->lastReadingAt < reading.receivedAt))
            state.cook->lastReadingAt = reading.receivedAt;
        state.pendingChartReadings.append(reading);
    }

    void operator()(const models::RealtimeState &message)
    {
        // Stricter than for readings: without a held cook there is nothing to update.
        if (!state.cook || state.cook->id != message.cookId)
            return;
        state.cook->state = message.state;
        state.cook->streamState = message.streamState;
        if (message.lastReadingAt)
            state.cook->lastReadingAt = message.lastReadingAt;
        if (message.fastMode)
            state.fastMode = *message.fastMode;
    }

    void operator()(const models::CookEvent &event)
    {
        if (event.type == models::CookEventType::gapStarted || event.type == models::CookEventType::gapEnded) {
            state.pendingChartEvents.append(event);
        } else if (event.type == models::CookEventType::stallStarted) {
            const std::optional<QString> channel = channelOf(event);
            // The channel is the key of the stall map, so a stall without one cannot be kept.
            if (!channel)
                return;
            const std::optional<double> value = stallStartValue(event.data);
            std::optional<models::TemperatureUnit> unit = unitText(event.data);
            // The event's own unit comes first, then that of the latest reading. With neither, the
            // stall still opens, but without a start temperature.
            if (!unit && state.latest)
                unit = state.latest->unit;
            LiveState::Stall stall{*channel, event.at, std::nullopt};
            if (value && unit)
                stall.startTemperature = models::Temperature{*value, *unit};
            // A second start on the same channel replaces the open stall.
            state.stalls.insert_or_assign(*channel, std::move(stall));
        } else if (event.type == models::CookEventType::stallEnded) {
            if (const std::optional<QString> channel = channelOf(event))
                state.stalls.erase(*channel);
        }
    }

    void operator()(const models::RealtimeMark &message)
    {
        // Removing first covers every action: an id appears at most once, a changed mark moves to
        // its new time, and a deleted one is simply not put back.
        std::erase_if(state.recentMarks, [&](const models::Mark &mark) { return mark.id == message.mark.id; });
        if (message.action != models::RealtimeMark::Action::deleted)
            insertMarkSorted(state.recentMarks, message.mark);
    }

    void operator()(const models::RealtimeCommand &message)
    {
        auto &commands = state.commands;
        const auto found = std::find_if(commands.begin(), commands.end(),
                                        [&](const models::Command &command) { return command.id == message.command.id; });
        // A known command is updated where it stands, so its progress does not change the order.
        if (found != commands.end())
            *found = message.command;
        else
            commands.push_back(message.command);
        // Drops from the front: with 21 commands the first goes and 20 stay. A snapshot's list is
        // not cut until a command event arrives.
        if (commands.size() > LiveState::commandLimit)
            commands.erase(commands.begin(), commands.end() - LiveState::commandLimit);
    }

    void operator()(const models::RealtimeAlert &message)
    {
        auto &alerts = state.activeAlerts;
        // Any news of an alert takes it out first; only one that fired and is not cleared returns,
        // at the front.
        std::erase_if(alerts, [&](const models::Alert &alert) { return alert.id == message.alert.id; });
        if (message.action == models::RealtimeAlert::Action::fired && !message.alert.clearedAt)
            alerts.insert(alerts.begin(), message.alert);
    }

    void operator()(const models::RealtimeCook &message)
    {
        // Compared before the cook is replaced. Only stalls are cleared here; the latest reading,
        // estimates and marks stay until a later event changes them.
        if (!state.cook || state.cook->id != message.cook.id)
            state.stalls.clear();
        state.cook = message.cook;
        if (message.foodItems)
            state.foodItems = *message.foodItems;
    }

    void operator()(const LiveEvent::Resync &) { state.chartNeedsReload = true; }
    void operator()(const LiveEvent::ServerError &) {}
};

} // namespace

void LiveState::apply(const LiveEvent &event, models::Timestamp now)
{
    std::visit(EventApplier{*this, now}, event.value);
}

std::vector<models::Command> LiveState::unsettledCommands() const
{
    std::vector<models::Command> unsettled;
    std::copy_if(commands.begin(), commands.end(), std::back_inserter(unsettled),
                 [](const models::Command &command) { return !command.isSettled(); });
    return unsettled;
}

std::optional<std::chrono::milliseconds> LiveState::latestAge(models::Timestamp now) const
{
    if (!latest)
        return std::nullopt;
    // Both times go through the clock set by the last snapshot, since receivedAt and the caller's
    // now may come from different clocks.
    return clock.elapsed(latest->receivedAt, now);
}

models::LifecycleStatus LiveState::lifecycleStatus(models::Timestamp now, const models::CinderlyFormatter &formatter) const
{
    return models::LifecycleStatus(cook, latest, clock.now(now), std::nullopt, Timestamp{}, std::nullopt, formatter);
}

models::ProbeEstimate LiveState::probeEstimate(const QString &channel, models::Timestamp now) const
{
    std::optional<models::ProbeReading> probe;
    if (latest)
        probe = latest->probe(channel);
    std::optional<double> target = probe ? probe->target : std::nullopt;
    // The first item on the channel decides: if it has no target, later items on that channel are
    // not tried and the probe's own target stands.
    const auto item = std::find_if(foodItems.begin(), foodItems.end(),
                                   [&](const models::FoodItem &food) { return food.probeChannel == channel; });
    // Without a unit in the latest reading there is nothing to convert to, so the item's target is
    // left out. With one, a target of 95 °C becomes 203 for a reading in Fahrenheit.
    if (item != foodItems.end() && item->target && latest && latest->unit)
        target = models::Temperature::convertValue(item->target->temperature, item->target->unit, *latest->unit);
    const auto estimate = estimates.find(channel);
    const std::optional<models::Estimate> channelEstimate =
        estimate == estimates.end() ? std::nullopt : std::optional<models::Estimate>(estimate->second);
    const std::optional<Timestamp> cookStart = cook ? std::optional<Timestamp>(cook->startedAt) : std::nullopt;
    return models::ProbeEstimate::make(probe, target, channelEstimate, cookStart, clock.now(now));
}

size_t qHash(const LiveState::Stall &stall, size_t seed)
{
    return models::detail::hashMembers(seed, stall.channel, stall.startedAt, stall.startTemperature);
}

size_t qHash(const LiveState &state, size_t seed)
{
    // Covers the same members as the defaulted equality. A member left out of that comparison must
    // not be hashed here, or equal states could get different hashes.
    seed = models::detail::hashMembers(seed, state.smokerID, state.cook, state.latest, state.estimates, state.commands,
                                       state.activeAlerts, state.recentMarks, state.foodItems, state.viewers,
                                       state.fastMode, state.stalls, state.clock, state.connection, state.isPolling,
                                       state.isLoading, state.chartNeedsReload, state.pendingChartReadings,
                                       state.pendingChartEvents);
    return seed;
}

} // namespace cinderly::live
