/*
 * Holds the recorded cooks in m_cooks and answers the HTTP routes that start, list, change, stop,
 * compare and export them. A cook begins in startCook, grows as record appends readings, and ends
 * in stop, which is reached from a route, from stopCook or from the first reading at its auto-stop
 * time. registerRoutes must run before the rest, since it sets the m_service through which the
 * smokers and the live streams are reached. A cook and its smoker's activeCookId change together,
 * which keeps a smoker to one active cook at a time. Summaries and series are computed from the
 * stored readings and events on each request.
 */
#include "DevServices/Cinderly/CooksArea.h"

#include "DevServices/Cinderly/LiveSocketArea.h"
#include "DevServices/Cinderly/SmokersArea.h"

#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Foundation/Exports.h"
#include "CinderlyModels/Live/CookComparison.h"
#include "CinderlyModels/Live/CookExport.h"
#include "CinderlyModels/Live/ReadingSeries.h"

#include <QtCore/qstringlist.h>

#include <array>
#include <numeric>

using namespace Qt::StringLiterals;
using cinderly::models::Cook;
using cinderly::models::CookState;
using cinderly::models::Timestamp;

namespace devservices {

namespace {

// A larger limit is refused by listCooks, not cut down to this.
constexpr qsizetype maxCookPage = 100;
constexpr qsizetype defaultCookPage = 25;

// Reads one numeric query item. An absent item gives no value and leaves ok alone. A text that is
// not a number turns ok false and still returns 0, so callers must test ok before they use the
// value. ok is never set back to true, which lets one flag cover several calls in a row.
std::optional<qint64> cookQueryNumber(const QUrlQuery &query, const QString &name, bool &ok)
{
    if (!query.hasQueryItem(name))
        return std::nullopt;
    bool parsed = false;
    const qint64 value = query.queryItemValue(name).toLongLong(&parsed);
    ok = ok && parsed;
    return value;
}

// The probe channels of a cook's readings in the order they first appeared.
std::vector<QString> probeChannelsOf(const std::vector<cinderly::models::Reading> &readings)
{
    // The order found here fixes positions: a series names "pit" and then these channels, and the
    // probes of each point are filled by the same index. Points and channel names must therefore
    // come from one and the same call.
    std::vector<QString> channels;
    for (const cinderly::models::Reading &reading : readings) {
        for (const cinderly::models::ProbeReading &probe : reading.probes) {
            if (std::find(channels.begin(), channels.end(), probe.channel) == channels.end())
                channels.push_back(probe.channel);
        }
    }
    return channels;
}

// Turns one reading into a point of its own. t counts from origin: with the cook's start it is the
// time into the cook, with 0 it stays an absolute time in milliseconds.
cinderly::models::SeriesPoint pointOf(const cinderly::models::Reading &reading, const std::vector<QString> &channels, qint64 origin)
{
    cinderly::models::SeriesPoint point;
    point.t = reading.receivedAt.milliseconds - origin;
    point.n = 1;
    point.grill = reading.grill;
    point.setpoint = reading.setpoint;
    point.power = reading.state.power;
    // A channel the reading lacks still gets an empty entry, otherwise the later probes would
    // slide onto the wrong channel.
    for (const QString &channel : channels) {
        const auto probe = reading.probe(channel);
        point.probes.push_back(probe ? probe->temperature : std::nullopt);
    }
    return point;
}

// The most points one answer holds, as the service pages a long history: a page of a recording with
// four probes stays within a few megabytes, far below what a client takes in one answer.
constexpr qsizetype readingPageLimit = 10'000;
// Both the coarsest named resolution and the step from which automaticInterval builds longer ones.
constexpr qint64 tenMinutes = 600'000;

// The interval a resolution names, 0 for every reading; none for a text the service does not know.
std::optional<qint64> resolutionInterval(const QString &raw)
{
    using cinderly::models::ReadingResolution;
    const std::optional<ReadingResolution> resolution = platform::json::fromRawValue<ReadingResolution>(raw);
    if (!resolution)
        return std::nullopt;
    switch (*resolution) {
    // "auto" gives 0 here as well. The readings route replaces that with a computed interval when
    // the request also has maxPoints, and otherwise returns every reading, page by page.
    case ReadingResolution::auto_:
    case ReadingResolution::raw:
        return 0;
    case ReadingResolution::seconds15:
        return 15'000;
    case ReadingResolution::seconds30:
        return 30'000;
    case ReadingResolution::minute1:
        return 60'000;
    case ReadingResolution::minutes2:
        return 120'000;
    case ReadingResolution::minutes5:
        return 300'000;
    case ReadingResolution::minutes10:
        return tenMinutes;
    }
    // A value the switch does not list ends here and is treated like an unknown text.
    return std::nullopt;
}

// For "auto" or no resolution with a maximum: every reading while they are that few, else the
// first of the service's intervals that keeps the span within it, and past ten minutes a whole
// number of ten minutes.
qint64 automaticInterval(qint64 span, std::size_t readings, qint64 maxPoints)
{
    // maxPoints must be at least 1, which both callers check first, because the last line divides
    // by it. Past this test it is also smaller than the number of readings, which keeps the
    // product there small.
    if (readings <= std::size_t(maxPoints))
        return 0;
    for (const qint64 interval : std::array<qint64, 6>{15'000, 30'000, 60'000, 120'000, 300'000, tenMinutes}) {
        // The division rounds up, so a started interval counts as a whole one. For an hour
        // (3,600,000 ms) and 100 points, 15 s needs 240 and 30 s needs 120, so the answer is 60 s
        // with 60.
        if ((span + interval - 1) / interval <= maxPoints)
            return interval;
    }
    // Rounds up to the next multiple of ten minutes. For a day (86,400,000 ms) and 10 points, one
    // step of ten minutes covers 6,000,000 ms in 10 points, so 15 steps are needed and the
    // interval is 9,000,000 ms, or 150 minutes.
    return tenMinutes * ((span + tenMinutes * maxPoints - 1) / (tenMinutes * maxPoints));
}

// One point per reading, or per interval from `from` the mean of the readings in it (each value
// over the readings that have it, `n` their number, the power of the last). At most `limit`
// points; where the readings go on past them, `nextFrom` says where the next page starts.
std::vector<cinderly::models::SeriesPoint> sampledPoints(const std::vector<cinderly::models::Reading> &readings, Timestamp from,
                                                         Timestamp to, const std::vector<QString> &channels, qint64 origin,
                                                         qint64 interval, qsizetype limit, std::optional<Timestamp> &nextFrom)
{
    // A running mean that skips missing values. With nothing added it gives no value instead of
    // dividing by zero, so a gap in a channel stays a gap in the series.
    struct Mean
    {
        double sum = 0;
        qint64 count = 0;
        void add(std::optional<double> value)
        {
            if (value) {
                sum += *value;
                ++count;
            }
        }
        std::optional<double> value() const { return count ? std::optional<double>(sum / double(count)) : std::nullopt; }
    };
    std::vector<cinderly::models::SeriesPoint> points;
    // Readings are kept in the order they were taken: a page starts where its span does.
    const auto first = std::lower_bound(readings.cbegin(), readings.cend(), from,
                                        [](const cinderly::models::Reading &reading, Timestamp at) { return reading.receivedAt < at; });
    // The index of the interval now being filled, empty while none is open. An empty one differs
    // from every index, so the first reading opens an interval without a special case.
    std::optional<qint64> bucket;
    Mean grill;
    Mean setpoint;
    std::vector<Mean> probes;
    cinderly::models::SeriesPoint open;
    // Completes the open point with the means and appends it. Its t, n and power were already set
    // while the readings came in. It may run only while bucket is set, or it would append a stale
    // point.
    const auto close = [&] {
        open.grill = grill.value();
        open.setpoint = setpoint.value();
        open.probes.clear();
        for (const Mean &probe : probes)
            open.probes.push_back(probe.value());
        points.push_back(open);
    };
    // A reading taken exactly at `to` still belongs to the span.
    for (auto each = first; each != readings.cend() && each->receivedAt <= to; ++each) {
        const cinderly::models::Reading &reading = *each;
        if (interval == 0) {
            // Tested before the append, so nextFrom is set only when a reading beyond the full
            // page exists. A page that ends exactly with the last reading leaves it empty.
            if (qsizetype(points.size()) == limit) {
                nextFrom = reading.receivedAt;
                break;
            }
            points.push_back(pointOf(reading, channels, origin));
            continue;
        }
        // Intervals are counted from `from`, not from the clock. With from 1,000,000 and an
        // interval of 15,000, a reading at 1,037,000 has index 2 and its point starts at
        // 1,030,000. An interval without readings gives no point at all.
        const qint64 index = (reading.receivedAt.milliseconds - from.milliseconds) / interval;
        if (index != bucket) {
            if (bucket)
                close();
            // The finished interval was closed just above, so the count is up to date here. The
            // next page starts on an interval boundary, not at the reading, so its intervals line
            // up with this page's: from 0 with 15,000 and a first left-out index of 3, nextFrom is
            // 45,000.
            if (qsizetype(points.size()) == limit) {
                nextFrom = Timestamp{from.milliseconds + index * interval};
                // Without this the code after the loop would append the last point a second time.
                bucket.reset();
                break;
            }
            bucket = index;
            // Everything gathered for the interval before is dropped, its count and power
            // included, so nothing carries over into this one.
            open = {};
            open.t = from.milliseconds + index * interval - origin;
            grill = setpoint = {};
            probes.assign(channels.size(), {});
        }
        ++open.n;
        grill.add(reading.grill);
        setpoint.add(reading.setpoint);
        for (std::size_t channel = 0; channel < channels.size(); ++channel) {
            // A probe missing from this reading adds nothing to its mean, so each channel is
            // averaged over its own number of values.
            const auto probe = reading.probe(channels[channel]);
            probes[channel].add(probe ? probe->temperature : std::nullopt);
        }
        // Power is not averaged. A reading without one leaves the value from earlier in the
        // interval in place.
        if (reading.state.power)
            open.power = reading.state.power;
    }
    // The loop closes an interval only when a later one begins, so the last is still open when the
    // readings or the span run out.
    if (bucket)
        close();
    return points;
}

// Works out the summary afresh from the readings and events. For an active cook it is provisional:
// final is false and the durations run up to computedAt.
cinderly::models::CookSummary summaryOf(const CooksArea::StoredCook &stored)
{
    cinderly::models::CookSummary summary;
    summary.version = 1;
    summary.final = !stored.cook.isActive();
    summary.computedAt = Timestamp::now();
    summary.unit = stored.cook.unit;
    // The computedAt already taken stands in for a missing stop, so the total and the open stalls
    // are measured to the same instant the summary reports.
    const Timestamp end = stored.cook.stoppedAt.value_or(summary.computedAt);
    summary.totalDurationMs = end.milliseconds - stored.cook.startedAt.milliseconds;
    // Readings without a grill value are left out of the average altogether. If none has one, the
    // average is left unset.
    std::vector<double> grill;
    for (const cinderly::models::Reading &reading : stored.readings) {
        if (reading.grill)
            grill.push_back(*reading.grill);
    }
    if (!grill.empty())
        // Each share divided first: a sum of extreme readings would overflow.
        summary.pit.average = std::accumulate(grill.begin(), grill.end(), 0.0,
                                              [&](double sum, double value) { return sum + value / double(grill.size()); });
    // All or nothing: 1 as soon as there is a single reading, 0 without any.
    summary.coverage = stored.readings.empty() ? 0 : 1;
    // Each stall from its start event to its end event, or to now while it lasts.
    for (const cinderly::models::CookEvent &event : stored.events) {
        // An event whose data has no text under "channel" cannot be assigned to a probe and is
        // passed over.
        const std::optional<QString> channel = event.data.contains(u"channel"_s) ? event.data.at(u"channel"_s).stringValue() : std::nullopt;
        if (!channel)
            continue;
        if (event.type == cinderly::models::CookEventType::stallStarted) {
            const auto temperature = event.data.find(u"startTemperature"_s);
            // The duration is filled in as if the stall lasted to the end of the cook, and a later
            // end event shortens it. A stall still open when the cook stopped therefore runs to
            // the stop. A missing start temperature becomes 0.
            summary.stalls.push_back({*channel, event.at, end.milliseconds - event.at.milliseconds,
                                      temperature != event.data.end() ? temperature->second.numberValue().value_or(0) : 0});
        } else if (event.type == cinderly::models::CookEventType::stallEnded) {
            // Searched from the back so that an end goes to the latest stall of its channel. After
            // two stalls on one channel, the second end must not alter the first. An end without a
            // stall changes nothing.
            for (auto stall = summary.stalls.rbegin(); stall != summary.stalls.rend(); ++stall) {
                if (stall->channel == *channel) {
                    stall->durationMs = event.at.milliseconds - stall->startedAt.milliseconds;
                    break;
                }
            }
        }
    }
    return summary;
}

} // namespace

// A cook is found by the account it is stored under, or by any account for which SmokersArea finds
// its smoker. The pointer leads into m_cooks, so it holds only until a cook is added or deleted.
CooksArea::StoredCook *CooksArea::find(const QString &accountID, const QString &cookID)
{
    SmokersArea &smokers = m_service->area<SmokersArea>();
    for (StoredCook &stored : m_cooks) {
        if (stored.cook.id == cookID && (stored.accountID == accountID || smokers.find(accountID, stored.cook.smokerId)))
            return &stored;
    }
    return nullptr;
}

// Returns null both for a smoker the account does not reach and for one that already has an active
// cook. A caller that must tell the two apart looks the smoker up first, as the POST route does.
CooksArea::StoredCook *CooksArea::startCook(const QString &accountID, const QString &smokerID, const QString &title,
                                            std::optional<std::int64_t> autoStopHours)
{
    SmokersArea::StoredSmoker *smoker = m_service->area<SmokersArea>().find(accountID, smokerID);
    if (!smoker || smoker->smoker.activeCookId)
        return nullptr;
    StoredCook stored;
    // The cook belongs to the smoker's owner even when another account starts it, and startedBy
    // keeps who that was. listCooks and stop go by the owner.
    stored.accountID = smoker->smoker.ownerAccountId;
    Cook &cook = stored.cook;
    cook.id = u"cook-"_s + QString::number(m_next++);
    cook.smokerId = smokerID;
    cook.smokerName = smoker->smoker.name;
    cook.title = title.isEmpty() ? smoker->smoker.name + u" cook"_s : title;
    // It stays waiting until record stores its first reading and makes it live.
    cook.state = CookState::waiting;
    cook.streamState = cinderly::models::StreamState::held;
    cook.startedAt = Timestamp::now();
    cook.startedBy = accountID;
    // Twelve hours unless the request says otherwise, counted from the start: a cook begun at
    // 08:00 ends at 20:00. record compares this time with each reading it gets.
    cook.autoStopHours = autoStopHours.value_or(12);
    cook.autoStopAt = cook.startedAt.advanced(std::chrono::hours(cook.autoStopHours));
    cook.unit = cinderly::models::TemperatureUnit::fahrenheit;
    cook.canEdit = true;
    cook.canDelete = false;
    cook.createdAt = cook.updatedAt = cook.startedAt;
    // From here on a second start on this smoker returns null, until stop clears the id again.
    smoker->smoker.activeCookId = cook.id;
    smoker->changedAt = cook.startedAt;
    // What was raised about an earlier recording (its stop among them) is done with.
    m_service->area<LiveSocketArea>().clearAlerts(smokerID);
    // The local cook refers into the moved object, so the lines below go through m_cooks.back().
    // Adding an element can also move the others, which ends the use of StoredCook pointers
    // obtained earlier.
    m_cooks.push_back(std::move(stored));
    addEvent(m_cooks.back(), cinderly::models::CookEventType::cookStarted);
    // Followers of the smoker hear of the new cook, with no food on it yet.
    m_service->area<LiveSocketArea>().publishCook(
        smokerID, {0, cinderly::models::RealtimeCook::Action::started, m_cooks.back().cook, std::vector<cinderly::models::FoodItem>()});
    return &m_cooks.back();
}

// Adds a reading to the smoker's active cook and returns that cook's id, or nothing when no cook
// is active or this reading ended it. The first match is enough, as startCook allows one active
// cook per smoker.
std::optional<QString> CooksArea::record(const QString &smokerID, const cinderly::models::Reading &reading)
{
    for (StoredCook &stored : m_cooks) {
        if (stored.cook.smokerId != smokerID || !stored.cook.isActive())
            continue;
        // As the service does: a recording ends at its auto-stop rather than growing without end.
        if (reading.receivedAt.milliseconds >= stored.cook.autoStopAt.milliseconds) {
            // A reading at the auto-stop time or later is not stored. With an auto-stop at 20:00,
            // one from 19:59:59 is kept and one from 20:00:00 ends the cook.
            stop(stored, cinderly::models::CookStopReason::autoStop);
            m_service->changed();
            return std::nullopt;
        }
        // Must come before the append below, since an empty list is what marks the first reading.
        if (stored.readings.empty())
            addEvent(stored, cinderly::models::CookEventType::firstReading);
        // Appended without sorting, while the series code finds its start by binary search.
        // Readings must therefore arrive with receivedAt in ascending order.
        stored.readings.push_back(reading);
        stored.cook.state = CookState::live;
        stored.cook.lastReadingAt = reading.receivedAt;
        m_service->changed();
        return stored.cook.id;
    }
    return std::nullopt;
}

// Gathers the whole cook in one record. The account is needed only to look up the smoker. If that
// fails, its block keeps its default values and the rest is exported all the same.
cinderly::models::CookExport CooksArea::exportOf(const QString &accountID, const StoredCook &stored) const
{
    cinderly::models::CookExport exported;
    exported.format = u"cinderly-cook-1"_s;
    exported.exportedAt = Timestamp::now();
    exported.cook = stored.cook;
    if (const SmokersArea::StoredSmoker *smoker = m_service->area<SmokersArea>().find(accountID, stored.cook.smokerId))
        exported.smoker = {smoker->smoker.name, smoker->smoker.modelCode, smoker->smoker.board};
    exported.summary = summaryOf(stored);
    exported.foodItems = stored.foodItems;
    exported.marks = stored.marks;
    exported.events = stored.events;
    exported.unit = stored.cook.unit;
    for (const cinderly::models::Reading &reading : stored.readings)
        exported.readings.push_back({reading, std::nullopt, std::nullopt});
    return exported;
}

// Numbers the events of a cook 1, 2, 3 from the size of the list, so events must never be removed
// or a number would come twice; the events route pages by these numbers. The returned reference
// holds until the next event is added.
const cinderly::models::CookEvent &CooksArea::addEvent(StoredCook &stored, const cinderly::models::CookEventType &type,
                                                       cinderly::models::JSONValue::Object data)
{
    stored.events.push_back({qint64(stored.events.size()) + 1, stored.cook.id, Timestamp::now(), type, std::move(data)});
    return stored.events.back();
}

// Matches on the id alone, with no regard to the account, and passes over a cook that has stopped.
CooksArea::StoredCook *CooksArea::findActive(const QString &cookID)
{
    const auto found = std::find_if(m_cooks.begin(), m_cooks.end(),
                                    [&](const StoredCook &stored) { return stored.cook.id == cookID && stored.cook.isActive(); });
    return found == m_cooks.end() ? nullptr : &*found;
}

// Expects an active cook, which the callers in this code check. A second run would overwrite the
// stop time and reason. The cook's fields are set first because the published message carries a
// copy of them.
void CooksArea::stop(StoredCook &stored, cinderly::models::CookStopReason reason)
{
    stored.cook.state = CookState::stopped;
    stored.cook.stoppedAt = Timestamp::now();
    stored.cook.stopReason = reason;
    stored.cook.updatedAt = *stored.cook.stoppedAt;
    stored.cook.canDelete = true;
    m_service->area<LiveSocketArea>().publishCook(stored.cook.smokerId,
                                                  {0, cinderly::models::RealtimeCook::Action::stopped, stored.cook, std::nullopt});
    // Looked up under the owner's account, since the cook may have been stopped by someone else or
    // by a reading. Without the smoker the cook is still stopped, but there is no active id to
    // clear and no alert to raise.
    if (SmokersArea::StoredSmoker *smoker = m_service->area<SmokersArea>().find(stored.accountID, stored.cook.smokerId)) {
        smoker->smoker.activeCookId.reset();
        smoker->changedAt = *stored.cook.stoppedAt;
        // The recording's alerts end with it, and its stop is one of its own.
        LiveSocketArea &live = m_service->area<LiveSocketArea>();
        // Clearing has to come before raising: the new alert bears the same cook id and would go
        // with the old ones.
        live.clearAlerts(stored.cook.smokerId, stored.cook.id);
        if (const cinderly::models::AlertRule *rule = SmokersArea::enabledRule(*smoker, cinderly::models::AlertKind::cookStopped)) {
            cinderly::models::Alert alert;
            alert.kind = rule->kind;
            // A rule without an id is known by the name of its kind.
            alert.ruleKey = rule->id.value_or(rule->kind.rawValue);
            alert.cookId = stored.cook.id;
            alert.smokerId = stored.cook.smokerId;
            // Any reason other than the auto-stop is reported as a person's.
            alert.values = {{u"reason"_s, reason == cinderly::models::CookStopReason::autoStop ? u"auto-stop"_s : u"person"_s}};
            live.raiseAlert(stored.cook.smokerId, std::move(alert));
        }
    }
}

// Tells whether the smoker's live stream currently shows this very cook. The publish methods below
// ask it so that an edit to an earlier cook does not push the current one out of the stream.
// startCook does not ask, as the stream cannot yet show a cook just made.
bool CooksArea::streamReports(const StoredCook &stored) const
{
    if (!m_service)
        return false;
    const std::optional<cinderly::models::Cook> &reported = m_service->area<LiveSocketArea>().stream(stored.cook.smokerId).snapshot().cook;
    return reported && reported->id == stored.cook.id;
}

void CooksArea::publishCook(const StoredCook &stored)
{
    // The food is left out here (nullopt), which differs from the empty list startCook sends to
    // say that there is none.
    if (streamReports(stored))
        m_service->area<LiveSocketArea>().publishCook(stored.cook.smokerId,
                                                      {0, cinderly::models::RealtimeCook::Action::updated, stored.cook, std::nullopt});
}

// Sends the full list of food, not just the item that changed.
void CooksArea::publishFoodItems(const StoredCook &stored)
{
    if (streamReports(stored))
        m_service->area<LiveSocketArea>().publishCook(
            stored.cook.smokerId, {0, cinderly::models::RealtimeCook::Action::foodItems, stored.cook, stored.foodItems});
}

void CooksArea::publishMark(const StoredCook &stored, cinderly::models::RealtimeMark::Action action, const cinderly::models::Mark &mark)
{
    if (streamReports(stored))
        m_service->area<LiveSocketArea>().publishMark(stored.cook.smokerId, {0, action, mark});
}

// An unknown cook and one already stopped are both passed over silently, so repeating the call
// does no harm.
void CooksArea::stopCook(const QString &accountID, const QString &cookID)
{
    StoredCook *stored = find(accountID, cookID);
    if (stored && stored->cook.isActive())
        stop(*stored);
}

cinderly::models::CookListItem CooksArea::listItem(const StoredCook &stored)
{
    const Cook &cook = stored.cook;
    cinderly::models::CookListItem item;
    item.id = cook.id;
    item.smokerId = cook.smokerId;
    item.smokerName = cook.smokerName;
    item.title = cook.title;
    item.state = cook.state;
    item.startedAt = cook.startedAt;
    item.stoppedAt = cook.stoppedAt;
    // For an active cook this is the time so far, so it grows from one request to the next.
    item.durationMs = cook.stoppedAt.value_or(Timestamp::now()).milliseconds - cook.startedAt.milliseconds;
    item.markCount = qint64(stored.marks.size());
    return item;
}

// Pages through the account's cooks by offset: the cursor is the number of matching cooks to skip.
// It means something only with the same filters, which the client has to send again with each
// page.
DevResponse CooksArea::listCooks(const CinderlyCall &call) const
{
    const QUrlQuery &query = call.request.query;
    bool ok = true;
    const qint64 limit = cookQueryNumber(query, u"limit"_s, ok).value_or(defaultCookPage);
    const qint64 offset = cookQueryNumber(query, u"cursor"_s, ok).value_or(0);
    const std::optional<qint64> from = cookQueryNumber(query, u"from"_s, ok);
    const std::optional<qint64> to = cookQueryNumber(query, u"to"_s, ok);
    const QString state = query.queryItemValue(u"state"_s);
    // One test for all the parameters. It must come before they are used, as a number that failed
    // to parse reads as 0.
    if (!ok || limit < 1 || limit > maxCookPage || offset < 0 || !(state.isEmpty() || state == u"active"_s || state == u"stopped"_s))
        return call.refuse(400, u"bad_request"_s, u"Bad filter, limit or cursor."_s);
    std::vector<const StoredCook *> matching;
    // Newest first.
    for (auto each = m_cooks.rbegin(); each != m_cooks.rend(); ++each) {
        const Cook &cook = each->cook;
        // Goes by the stored account alone, whereas find also accepts a cook through its smoker.
        if (each->accountID != call.accountID)
            continue;
        if (query.hasQueryItem(u"smokerId"_s) && cook.smokerId != query.queryItemValue(u"smokerId"_s))
            continue;
        if (!state.isEmpty() && cook.isActive() != (state == u"active"_s))
            continue;
        // Both ends are inclusive and compare the start of the cook, not its stop.
        if ((from && cook.startedAt.milliseconds < *from) || (to && cook.startedAt.milliseconds > *to))
            continue;
        if (query.hasQueryItem(u"q"_s) && !cook.title.contains(query.queryItemValue(u"q"_s, QUrl::FullyDecoded), Qt::CaseInsensitive))
            continue;
        matching.push_back(&*each);
    }
    cinderly::models::Page<cinderly::models::CookListItem> page;
    // With 60 matches and a limit of 25, cursor 25 gives the items 25 to 49 and the next cursor
    // "50". Cursor 50 gives the last ten and no cursor. An offset past the end gives an empty
    // page, not an error.
    for (qsizetype index = offset; index < std::min(qsizetype(matching.size()), qsizetype(offset + limit)); ++index) {
        page.items.push_back(listItem(*matching.at(std::size_t(index))));
    }
    if (offset + limit < qsizetype(matching.size()))
        page.nextCursor = QString::number(offset + limit);
    return call.record(page);
}

// Wraps a handler so that it receives the cook named in the path, or answers 404 itself. The
// lookup runs on every call, because cooks come, go and move within m_cooks. A cook the account
// does not reach gets the same 404 as one that does not exist.
CinderlyDevService::Handler CooksArea::onCook(CookHandler handler)
{
    return [this, handler = std::move(handler)](const CinderlyCall &call) {
        StoredCook *stored = find(call.accountID, call.request.captures.at(0));
        if (!stored)
            return call.refuse(404, u"not_found"_s, u"No such cook."_s);
        return handler(call, *stored);
    };
}

void CooksArea::registerRoutes(CinderlyDevService &service)
{
    // Set before anything else, as the handlers and most methods go through it. The handlers also
    // capture this, so the area must outlive the routes registered here.
    m_service = &service;
    registerJournalRoutes(service);
    using Access = CinderlyDevService::Access;

    service.route("POST", u"api/v1/smokers/{}/cooks"_s, Access::signedIn, [this](const CinderlyCall &call) {
        const auto body = call.request.bodyAs<cinderly::models::StartCookRequest>();
        if (!body)
            return call.refuse(400, u"bad_request"_s, u"The body is not a cook."_s);
        // Checked separately so that a null from startCook below can only mean an active cook, and
        // 404 and 409 stay distinct.
        if (!m_service->area<SmokersArea>().find(call.accountID, call.request.captures.at(0)))
            return call.refuse(404, u"not_found"_s, u"No such smoker."_s);
        StoredCook *stored = startCook(call.accountID, call.request.captures.at(0), body->title.value_or(QString()), body->autoStopHours);
        if (!stored)
            return call.refuse(409, u"cook_already_active"_s, u"This smoker already records a cook."_s);
        return call.record(stored->cook, 201);
    });
    service.route("GET", u"api/v1/cooks"_s, Access::signedIn, [this](const CinderlyCall &call) { return listCooks(call); });
    // This path and "compare" also fit the pattern "cooks/{}" registered after them.
    service.route("GET", u"api/v1/cooks/previous"_s, Access::signedIn, [this](const CinderlyCall &call) {
        const QString foodType = call.request.query.queryItemValue(u"foodType"_s, QUrl::FullyDecoded);
        if (foodType.isEmpty())
            return call.refuse(400, u"bad_request"_s, u"Say which food type."_s);
        cinderly::models::PreviousCooks previous;
        previous.foodType = foodType;
        for (const StoredCook &stored : m_cooks) {
            if (stored.accountID != call.accountID || stored.cook.id == call.request.query.queryItemValue(u"excludeCookId"_s))
                continue;
            // Only the items of the requested type are returned, not all the food of that cook,
            // and a cook without any is skipped. The items are copies, so moving them on below
            // leaves the stored cook intact.
            std::vector<cinderly::models::FoodItem> items;
            std::copy_if(stored.foodItems.begin(), stored.foodItems.end(), std::back_inserter(items),
                         [&](const auto &item) { return item.foodType == foodType; });
            if (items.empty())
                continue;
            cinderly::models::PreviousCook cook;
            cook.cook.id = stored.cook.id;
            cook.cook.smokerId = stored.cook.smokerId;
            cook.cook.title = stored.cook.title;
            cook.cook.state = stored.cook.state;
            cook.cook.startedAt = stored.cook.startedAt;
            cook.foodItems = std::move(items);
            previous.items.push_back(std::move(cook));
        }
        return call.record(previous);
    });
    service.route("GET", u"api/v1/cooks/compare"_s, Access::signedIn, [this](const CinderlyCall &call) {
        // Decoded before the split, so commas sent as %2C separate the ids too.
        const QStringList ids = call.request.query.queryItemValue(u"ids"_s, QUrl::FullyDecoded).split(u',');
        if (ids.size() < 2 || ids.size() > 4)
            return call.refuse(422, u"validation_failed"_s, u"Compare takes 2 to 4 cooks."_s);
        bool ok = true;
        // A comparison has no pages: each cook's series is thinned to what one page holds at most.
        const qint64 maxPoints = std::min<qint64>(cookQueryNumber(call.request.query, u"maxPoints"_s, ok).value_or(readingPageLimit),
                                                  readingPageLimit);
        if (!ok || maxPoints < 1)
            return call.refuse(400, u"bad_request"_s, u"maxPoints is not a positive number."_s);
        cinderly::models::CompareResponse comparison;
        // Any other text for align or unit, or none, falls back to the second choice instead of
        // being refused.
        comparison.align = call.request.query.queryItemValue(u"align"_s) == u"start"_s
                               ? cinderly::models::CompareResponse::Alignment::start
                               : cinderly::models::CompareResponse::Alignment::onSmoker;
        comparison.unit = call.request.query.queryItemValue(u"unit"_s) == u"C"_s ? cinderly::models::TemperatureUnit::celsius
                                                                               : cinderly::models::TemperatureUnit::fahrenheit;
        for (const QString &id : ids) {
            const StoredCook *stored = find(call.accountID, id);
            // One id that is not found refuses the whole comparison, whatever series were already
            // built.
            if (!stored)
                return call.refuse(404, u"not_found"_s, u"No such cook."_s);
            cinderly::models::CompareResponse::CookSeries series;
            series.cookId = id;
            series.title = stored->cook.title;
            series.startedAt = series.anchorAt = stored->cook.startedAt;
            series.anchorSource = cinderly::models::CompareResponse::CookSeries::AnchorSource::start;
            const std::vector<QString> probes = probeChannelsOf(stored->readings);
            series.channels = {u"pit"_s};
            series.channels.insert(series.channels.end(), probes.begin(), probes.end());
            if (!stored->readings.empty()) {
                // A reading may be older than the recorded start. Taking the earlier of the two
                // keeps it in the series, where its t is then negative.
                const Timestamp first = std::min(stored->cook.startedAt, stored->readings.front().receivedAt);
                const Timestamp last = stored->readings.back().receivedAt;
                const qint64 interval = automaticInterval(std::max<qint64>(1, last.milliseconds - first.milliseconds),
                                                          stored->readings.size(), maxPoints);
                std::optional<Timestamp> unused;
                // Times count from each cook's own start, so cooks from different days can be laid
                // over one another.
                series.points = sampledPoints(stored->readings, first, last, probes, stored->cook.startedAt.milliseconds, interval,
                                              maxPoints, unused);
            }
            comparison.cooks.push_back(std::move(series));
        }
        return call.record(comparison);
    });
    service.route("GET", u"api/v1/cooks/{}"_s, Access::signedIn, onCook([](const CinderlyCall &call, StoredCook &stored) {
        cinderly::models::CookDetail detail;
        detail.cook = stored.cook;
        detail.foodItems = stored.foodItems;
        detail.marks = stored.marks;
        detail.summary = summaryOf(stored);
        return call.record(detail);
    }));
    service.route("PATCH", u"api/v1/cooks/{}"_s, Access::signedIn, onCook([this](const CinderlyCall &call, StoredCook &stored) {
        const auto update = call.request.bodyAs<cinderly::models::UpdateCookRequest>();
        if (!update)
            return call.refuse(400, u"bad_request"_s, u"The body is not a cook update."_s);
        Cook &cook = stored.cook;
        if (update->title)
            cook.title = *update->title;
        if (update->notes)
            cook.notes = *update->notes;
        // Two cases hide in this field: left out, it keeps the rating; sent without a value, it
        // clears it.
        if (update->rating)
            cook.rating = update->rating->optionalValue();
        if (update->autoStopHours) {
            cook.autoStopHours = *update->autoStopHours;
            // Counted from the start again, so hours added through extend are lost. A 12-hour cook
            // extended by 4 ends 16 hours after its start; setting 14 here moves that to 14.
            cook.autoStopAt = cook.startedAt.advanced(std::chrono::hours(cook.autoStopHours));
        }
        cook.updatedAt = Timestamp::now();
        publishCook(stored);
        return call.record(cook);
    }));
    service.route("DELETE", u"api/v1/cooks/{}"_s, Access::signedIn, onCook([this](const CinderlyCall &call, StoredCook &stored) {
        // The smoker still names an active cook as its own, and stop is what undoes that, so it
        // must run before a delete.
        if (stored.cook.isActive())
            return call.refuse(409, u"cook_active"_s, u"Stop the cook first."_s);
        // The position comes from the address, which works because stored is an element of m_cooks
        // itself. After the erase the reference no longer denotes this cook, so nothing may read
        // it.
        m_cooks.erase(m_cooks.begin() + (&stored - m_cooks.data()));
        return call.noContent();
    }));
    service.route("POST", u"api/v1/cooks/{}/stop"_s, Access::signedIn, onCook([this](const CinderlyCall &call, StoredCook &stored) {
        // Stopping twice is no error: the second request gets the cook back with its first stop
        // time.
        if (stored.cook.isActive())
            stop(stored);
        return call.record(stored.cook);
    }));
    service.route("POST", u"api/v1/cooks/{}/extend"_s, Access::signedIn, onCook([this](const CinderlyCall &call, StoredCook &stored) {
        const auto body = call.request.bodyAs<cinderly::models::ExtendCookRequest>();
        if (!body || body->hours < 1 || body->hours > cinderly::models::AutoStop::maximumHours)
            return call.refuse(422, u"validation_failed"_s, u"Extend by 1 to 72 hours."_s);
        if (!stored.cook.isActive())
            return call.refuse(409, u"cook_stopped"_s, u"The cook has stopped."_s);
        // Added to the present auto-stop, not to the current time, so extensions add up: 20:00
        // extended by 3 and then by 2 hours becomes 01:00. autoStopHours keeps its old value.
        stored.cook.autoStopAt = stored.cook.autoStopAt.advanced(std::chrono::hours(body->hours));
        publishCook(stored);
        return call.record(stored.cook);
    }));
    service.route("GET", u"api/v1/cooks/{}/summary"_s, Access::signedIn, onCook([](const CinderlyCall &call, StoredCook &stored) {
        return call.record(summaryOf(stored));
    }));
    service.route("GET", u"api/v1/cooks/{}/readings"_s, Access::signedIn, onCook([](const CinderlyCall &call, StoredCook &stored) {
        const QUrlQuery &query = call.request.query;
        bool ok = true;
        const std::optional<qint64> from = cookQueryNumber(query, u"from"_s, ok);
        const std::optional<qint64> to = cookQueryNumber(query, u"to"_s, ok);
        if (!ok)
            return call.refuse(400, u"bad_request"_s, u"Bad time range."_s);
        const std::optional<qint64> maxPoints = cookQueryNumber(query, u"maxPoints"_s, ok);
        if (!ok || (maxPoints && *maxPoints < 1))
            return call.refuse(400, u"bad_request"_s, u"maxPoints is not a positive number."_s);
        // 0 stands for every reading and is what a request without a resolution starts from. An
        // empty interval after the lookup means the text was unknown.
        std::optional<qint64> interval = 0;
        const bool automatic = !query.hasQueryItem(u"resolution"_s) || query.queryItemValue(u"resolution"_s) == u"auto"_s;
        if (query.hasQueryItem(u"resolution"_s))
            interval = resolutionInterval(query.queryItemValue(u"resolution"_s));
        if (!interval)
            return call.refuse(400, u"bad_request"_s, u"Unknown resolution."_s);
        cinderly::models::ReadingSeries series;
        series.cookId = stored.cook.id;
        series.from = Timestamp{from.value_or(stored.cook.startedAt.milliseconds)};
        series.to = Timestamp{to.value_or(Timestamp::now().milliseconds)};
        series.unit = stored.cook.unit;
        series.source = cinderly::models::ReadingSeries::Source::hot;
        const std::vector<QString> probes = probeChannelsOf(stored.readings);
        series.channels = {u"pit"_s};
        series.channels.insert(series.channels.end(), probes.begin(), probes.end());
        // Only here does maxPoints choose the interval. With a fixed resolution it merely limits
        // the page, and the rest follows through nextFrom.
        if (automatic && maxPoints) {
            const auto taken = [](const cinderly::models::Reading &reading, Timestamp at) { return reading.receivedAt < at; };
            const auto first = std::lower_bound(stored.readings.cbegin(), stored.readings.cend(), series.from, taken);
            // Searching for `to` plus one millisecond finds the first reading after `to`, so one
            // taken exactly then is counted, just as sampledPoints includes it.
            const auto end = std::lower_bound(first, stored.readings.cend(), Timestamp{series.to.milliseconds + 1}, taken);
            const std::size_t inRange = std::size_t(end - first);
            interval = automaticInterval(std::max<qint64>(1, series.to.milliseconds - series.from.milliseconds), inRange, *maxPoints);
        }
        series.resolutionMs = *interval;
        const qsizetype limit = std::min<qint64>(maxPoints.value_or(readingPageLimit), readingPageLimit);
        // With an origin of 0 the points carry absolute times, unlike those of a comparison.
        series.points = sampledPoints(stored.readings, series.from, series.to, probes, 0, *interval, limit, series.nextFrom);
        // A cut-off page reports only the span it covers: with nextFrom at 45,000, `to` becomes
        // 44,999. The client goes on by sending nextFrom as its next `from`.
        if (series.nextFrom)
            series.to = Timestamp{series.nextFrom->milliseconds - 1};
        return call.record(series);
    }));
    service.route("GET", u"api/v1/cooks/{}/events"_s, Access::signedIn, onCook([](const CinderlyCall &call, StoredCook &stored) {
        // Starting from whether the item is there makes "after" mandatory. Numbers begin at 1, so
        // after=0 asks for the events from the beginning.
        bool ok = call.request.query.hasQueryItem(u"after"_s);
        const qint64 after = cookQueryNumber(call.request.query, u"after"_s, ok).value_or(0);
        const qint64 limit = cookQueryNumber(call.request.query, u"limit"_s, ok).value_or(100);
        if (!ok || limit < 1)
            return call.refuse(400, u"bad_request"_s, u"Say after which event."_s);
        cinderly::models::CookEventPage page;
        for (const cinderly::models::CookEvent &event : stored.events) {
            if (event.seq <= after)
                continue;
            // Reached only when one more event follows a full page. Of five events with a limit of
            // 2, after=0 gives 1 and 2 with nextAfter 2, while after=4 gives the fifth alone and
            // no nextAfter. The limit is at least 1, so there is a last item to read.
            if (qint64(page.items.size()) == limit) {
                page.nextAfter = page.items.back().seq;
                break;
            }
            page.items.push_back(event);
        }
        return call.record(page);
    }));
    service.route("GET", u"api/v1/cooks/{}/export"_s, Access::signedIn, onCook([this](const CinderlyCall &call, StoredCook &stored) {
        const QString format = call.request.query.queryItemValue(u"format"_s);
        // A request that names no format is refused as well; there is no default.
        if (format != u"json"_s)
            return call.refuse(400, u"unsupported_format"_s, u"This service exports a single cook as JSON."_s);
        return call.record(exportOf(call.accountID, stored));
    }));
}

} // namespace devservices
