/*
 * Turns the store's smokers, cooks, alerts and commands into one SharedSnapshot, writes it and
 * decides whether the widgets must reload. schedule() records the latest request and starts a wait
 * unless one runs; waitThenPublish() then hands that request to publish(), which can also be
 * called directly. publish() builds through makeSnapshot() and smokerSnapshot(), then compares
 * signatures. The builders are const but share the m_probeStarts cache, which probeStarts() fills
 * and makeSnapshot() prunes once the smokers are done.
 */
#include "Cinderly/FleetStore/SnapshotPublisher.h"

#include "Cinderly/Analysis/ChartFrame.h"
#include "Cinderly/Analysis/ProbeEstimate.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Smoke.h"
#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Analysis/SmokeHeadlineText.h"
#include "Cinderly/Analysis/SmokeSchedule.h"

#include "Platform/Tasks/Clock.h"

#include <QtCore/qset.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

constexpr auto snapshotGathering = 2s;
constexpr auto widgetReloadSpacing = 60s;
// The sparkline and the marks beside it cover this much of the recording.
constexpr auto sparklineSpan = 7200s;
constexpr std::int64_t sparklineBudget = 60;
constexpr qsizetype recentSmokeCount = 5;

// The line number after the last "#" of a point's segment ("probe-2#3.1" is 3); 0 when none.
std::int64_t sparkSegment(const QString &segment)
{
    // Without a "#" the whole segment is parsed, so "3.1" gives 3 while "probe-2" is no number and
    // gives 0.
    const qsizetype hash = segment.lastIndexOf(u'#');
    QStringView part = hash < 0 ? QStringView(segment) : QStringView(segment).mid(hash + 1);
    if (const qsizetype dot = part.indexOf(u'.'); dot >= 0)
        part = part.left(dot);
    bool ok = false;
    const std::int64_t number = part.toLongLong(&ok);
    return ok ? number : 0;
}

// The sparkline's two hours: those before the last reading, at least the minute after the start.
DateInterval sparkRange(const Cook &cook)
{
    // A cook started at 10:00 and last read at 13:00 gives 11:00 to 13:00; last read 20 seconds
    // after its start, it gives 10:00 to 10:01. With no readings the end falls back to the start,
    // and the minute keeps the interval from being empty.
    const Reading *last = cook.latestReading();
    const Date end = last ? last->time : cook.startedAt;
    return DateInterval{std::max(end - sparklineSpan, cook.startedAt), std::max(end, cook.startedAt + 60s)};
}

ProbeSnapshot probeSnapshot(const Cook &cook, std::int64_t index, Date now, std::optional<double> startValue)
{
    const Reading *last = cook.latestReading();
    ProbeSnapshot probe;
    probe.index = index;
    probe.name = cook.probeLabel(index);
    if (last) {
        // The channel index comes from the smoker's profile and may lie beyond the slots this
        // reading has; the value then stays unset.
        if (index >= 0 && index < last->probes.size())
            probe.value = last->probes[index];
        probe.connected = last->isProbeConnected(index);
    }
    if (const FoodItem *food = cook.foodItem(index))
        probe.target = food->target;
    const CookProbeEstimate estimate = probeEstimate(cook, index);
    if (const auto *ahead = std::get_if<CookProbeEstimate::Estimate>(&estimate.value)) {
        // Counted from the reading the estimate rests on, so publishing the same estimate again
        // later does not push the arrival on. `now` stands in when there is no reading.
        const Date from = last ? last->time : now;
        probe.etaAt = from + std::chrono::milliseconds(std::llround(ahead->secondsToTarget * 1000));
    } else if (std::holds_alternative<CookProbeEstimate::Stalled>(estimate.value)) {
        probe.stalled = true;
    }
    probe.startValue = startValue;
    return probe;
}

} // namespace

// Empty members of the environment get working defaults here, so m_clock, m_now and m_write can be
// used unchecked. m_reloadWidgets may stay empty and is tested before its call.
SnapshotPublisher::SnapshotPublisher(Environment environment, QObject *parent)
    : QObject(parent),
      m_clock(environment.clock ? environment.clock : &platform::ContinuousClock::shared()),
      m_now(environment.now ? std::move(environment.now) : std::function<Date()>(currentDate)),
      m_write(environment.write ? std::move(environment.write)
                                : std::function<bool(const SharedSnapshot &)>([](const SharedSnapshot &snapshot) {
                                      return snapshot.write().ok();
                                  })),
      m_reloadWidgets(std::move(environment.reloadWidgets)),
      m_current(SharedSnapshot::empty())
{
}

SnapshotPublisher::SnapshotPublisher(QObject *parent) : SnapshotPublisher(Environment{}, parent) {}

SnapshotPublisher::~SnapshotPublisher() = default;

void SnapshotPublisher::schedule(FleetStore *store, Settings settings, bool signedIn)
{
    m_store = store;
    m_settings = std::move(settings);
    m_signedIn = signedIn;
    // The request is stored before this return because the running wait reads the members when it
    // ends. Later requests do not extend the wait: a steady stream still publishes about 2 seconds
    // after the first.
    if (isPending())
        return;
    m_pending = platform::launch(this, waitThenPublish());
}

platform::Task<void> SnapshotPublisher::waitThenPublish()
{
    co_await m_clock->sleep(snapshotGathering);
    // Cleared whatever became of the store, so the next change can start another wait.
    m_pending = {};
    // m_store is a QPointer, so it reads null if the store was destroyed during the wait.
    // m_pending is already clear here, so a schedule() call made from within publish() starts a
    // new wait instead of being taken for part of this one.
    if (m_store)
        publish(*m_store, m_settings, m_signedIn);
}

void SnapshotPublisher::publish(const FleetStore &store, const Settings &settings, bool signedIn)
{
    m_current = makeSnapshot(store, settings, signedIn);
    // A failed write keeps the old file; the widgets reload all the same.
    static_cast<void>(m_write(m_current));
    // Temperatures are not in the signature, so a new reading alone falls under the spacing: after
    // a reload at 12:00:00, a publish at 12:00:40 writes but does not ask, and one at 12:01:05
    // asks again. m_lastWidgetReload starts at distantPast, so the first publish asks even if
    // there are no smokers and both signatures are empty.
    const QString newSignature = signature(m_current);
    const bool identityChanged = newSignature != m_lastSignature;
    m_lastSignature = newSignature;
    const Date at = now();
    if (identityChanged || at - m_lastWidgetReload >= widgetReloadSpacing) {
        m_lastWidgetReload = at;
        if (m_reloadWidgets)
            m_reloadWidgets();
    }
}

SharedSnapshot SnapshotPublisher::makeSnapshot(const FleetStore &store, const Settings &settings, bool signedIn) const
{
    SharedSnapshot snapshot;
    // Read once and passed to each smokerSnapshot(), so all smokers are measured against the same
    // instant.
    snapshot.generatedAt = now();
    snapshot.unit = settings.unit;
    snapshot.signedIn = signedIn;
    const QList<Smoker> smokers = store.smokers();
    snapshot.smokers.reserve(smokers.size());
    for (const Smoker &smoker : smokers)
        snapshot.smokers.append(smokerSnapshot(smoker, store, settings, snapshot.generatedAt));
    // Must follow the loop above, which sets the cook ids and fills m_probeStarts. Entries of
    // cooks that no smoker is recording any more are dropped, which keeps the cache from growing
    // with each finished cook.
    QSet<QString> recording;
    for (const SmokerSnapshot &smoker : std::as_const(snapshot.smokers)) {
        if (smoker.cookID)
            recording.insert(*smoker.cookID);
    }
    m_probeStarts.removeIf([&](const QHash<QString, ProbeStarts>::iterator &entry) { return !recording.contains(entry.key()); });
    const QList<Smoke> past = store.pastSmokes();
    for (qsizetype at = 0; at < std::min(past.size(), recentSmokeCount); ++at) {
        const Smoke &smoke = past.at(at);
        snapshot.recentSmokes.append(
            RecentSmokeSnapshot{smoke.id, smoke.title, smokeDisplayHeadline(smoke), smokeStartDate(smoke)});
    }
    // Quick marks are taken as a pair or not at all; any other count leaves the snapshot's
    // default.
    if (settings.quickMarks.size() == 2)
        snapshot.quickMarks = settings.quickMarks;
    return snapshot;
}

SmokerSnapshot SnapshotPublisher::smokerSnapshot(const Smoker &smoker, const FleetStore &store, const Settings &settings,
                                                 Date now) const
{
    SmokerSnapshot snapshot;
    snapshot.id = smoker.id;
    snapshot.name = smoker.name;
    snapshot.setpoint = store.setpoint(smoker.id);
    snapshot.setpointStep = smoker.profile.setpointStep;
    snapshot.setpointMin = smoker.profile.setpointMin;
    snapshot.setpointMax = smoker.profile.setpointMax;
    // The first time-sensitive alert in the store's order names the alarm; alerts of other levels
    // are passed over.
    for (const ActiveAlert &alert : store.alerts(smoker.id)) {
        if (alert.level == AlertLevel::timeSensitive) {
            snapshot.alarmTitle = alert.title;
            break;
        }
    }
    // A past cook known to the store wins over the title and date kept in the smoker's own record.
    if (const std::optional<Cook> past = store.latestPastCook(smoker.id)) {
        snapshot.lastCookTitle = past->title;
        snapshot.lastCookDate = past->startedAt;
    } else {
        snapshot.lastCookTitle = smoker.lastCookTitle;
        snapshot.lastCookDate = smoker.lastCookDate;
    }
    const auto command = store.commands().constFind(FleetStore::commandKey(smoker.id, CommandKind::setpoint, std::nullopt));
    if (command != store.commands().cend() && command->phase.isInFlight())
        snapshot.commandLine = command->statusLine(settings.unit);

    // What is set above holds for an idle smoker too. Without an active cook the rest keeps its
    // defaults, and the missing cookID is what makes makeSnapshot() drop the cached starts.
    const std::optional<Cook> cook = store.activeCook(smoker.id);
    if (!cook)
        return snapshot;
    snapshot.cookID = cook->id;
    snapshot.cookTitle = cook->title;
    snapshot.state = cook->state;
    if (const Reading *last = cook->latestReading()) {
        snapshot.grill = last->grill;
        snapshot.lastReadingAt = last->time;
    }
    snapshot.startedAt = cook->startedAt;
    snapshot.autoStopAt = cook->startedAt + std::chrono::hours(cook->autoStopHours);
    snapshot.hasOnSmokerMark = cook->hasOnSmokerMark();
    // Copied, since probeStarts() returns a reference into a QHash, which a later insertion may
    // invalidate.
    const ProbeStarts starts = probeStarts(*cook);
    for (const ProbeChannel &channel : smoker.profile.probes)
        snapshot.probes.append(probeSnapshot(*cook, channel.index, now, starts.values.value(channel.index)));
    // Slots that have never reported are left out, so no line is requested for them.
    QList<std::int64_t> probeList;
    for (qsizetype slot = 0; slot < starts.values.size(); ++slot) {
        if (starts.values.at(slot))
            probeList.append(slot);
    }
    snapshot.sparkline = sparkline(*cook, probeList);
    // Counted back from `now`, whereas sparkRange() counts from the last reading. A mark exactly
    // two hours old is kept.
    const Date marksFrom = now - sparklineSpan;
    for (const Mark &mark : cook->marks) {
        if (mark.time >= marksFrom)
            snapshot.marks.append(SparkMark{mark.time, mark.displayTitle(), mark.kind, mark.isAutomatic});
    }
    return snapshot;
}

QList<SparkPoint> SnapshotPublisher::sparkline(const Cook &cook)
{
    // Fahrenheit whatever the user's unit, which travels separately in the snapshot's `unit`.
    return sparkPoints(cook, ChartFrame::fromCook(cook, sparkRange(cook), TemperatureUnit::fahrenheit, sparklineBudget));
}

QList<SparkPoint> SnapshotPublisher::sparkline(const Cook &cook, const QList<std::int64_t> &probeList)
{
    return sparkPoints(cook, ChartFrame::fromCook(cook, sparkRange(cook), TemperatureUnit::fahrenheit, sparklineBudget, {},
                                                  probeList));
}

// Resumes where the last publish stopped: if 500 readings were scanned and one probe is still
// silent, a cook of 510 has 10 more read. The reference holds until m_probeStarts next changes.
const SnapshotPublisher::ProbeStarts &SnapshotPublisher::probeStarts(const Cook &cook) const
{
    qsizetype slots = cook.probeLabels.size();
    if (const Reading *last = cook.latestReading())
        slots = std::max(slots, last->probes.size());
    // distantPast marks a cook without readings, so its first reading changes this value and
    // resets the entry.
    const Date first = cook.readings.isEmpty() ? distantPast : cook.readings.front().time;
    ProbeStarts &starts = m_probeStarts[cook.id];
    // Readings replaced rather than added to, or more slots than were looked for: read them again.
    if (starts.firstReading != first || starts.scanned > cook.readings.size() || starts.values.size() != slots)
        starts = ProbeStarts{first, 0, QList<std::optional<double>>(slots)};
    qsizetype unseen = std::count_if(starts.values.cbegin(), starts.values.cend(),
                                     [](const std::optional<double> &value) { return !value; });
    qsizetype at = starts.scanned;
    for (; at < cook.readings.size() && unseen > 0; ++at) {
        const Reading &reading = cook.readings[at];
        // Readings may have fewer slots than the cook has now.
        const qsizetype count = std::min(slots, reading.probes.size());
        for (qsizetype slot = 0; slot < count; ++slot) {
            if (!starts.values[slot] && reading.probes[slot]) {
                starts.values[slot] = reading.probes[slot];
                --unseen;
            }
        }
    }
    // Once every slot has its first value, later readings cannot change it.
    starts.scanned = unseen == 0 ? cook.readings.size() : at;
    return starts;
}

QList<SparkPoint> SnapshotPublisher::sparkPoints(const Cook &cook, const ChartFrame &frame)
{
    // Slots follow the cook's labels; a probe line numbered beyond them is dropped below.
    const qsizetype probeCount = cook.probeLabels.size();
    QList<SparkPoint> points;
    for (const ChartPoint &point : frame.points) {
        // The frame lists a bucket's points together, buckets in time order.
        if (points.isEmpty() || points.back().time != point.time) {
            // Grill 225, setpoint 230 and "probe-0" 140 at one time become one SparkPoint. Its
            // segment comes from whichever series is listed first.
            SparkPoint spark;
            spark.time = point.time;
            spark.probes = QList<std::optional<double>>(probeCount);
            spark.segment = sparkSegment(point.segment);
            points.append(std::move(spark));
        }
        SparkPoint &spark = points.back();
        if (point.series == u"grill")
            spark.grill = point.value;
        else if (point.series == u"setpoint")
            spark.setpoint = point.value;
        else if (point.series.startsWith(u"probe-")) {
            bool ok = false;
            // Skips the 6 characters of "probe-", so "probe-2" fills slot 2.
            const qsizetype index = QStringView(point.series).mid(6).toLongLong(&ok);
            if (ok && index >= 0 && index < probeCount)
                spark.probes[index] = point.value;
        }
    }
    std::stable_sort(points.begin(), points.end(), [](const SparkPoint &a, const SparkPoint &b) { return a.time < b.time; });
    return points;
}

QString SnapshotPublisher::signature(const SharedSnapshot &snapshot)
{
    // Smoker "s1" with cook "c9" and no alarm gives "s1:", its state, then "::c9". Smokers are
    // joined in list order, so a changed order also counts as a change.
    QStringList parts;
    parts.reserve(snapshot.smokers.size());
    for (const SmokerSnapshot &smoker : snapshot.smokers)
        parts.append(smoker.id + u':' + platform::json::rawValue(smoker.state) + u':' + smoker.alarmTitle.value_or(QString())
                     + u':' + smoker.cookID.value_or(QString()));
    return parts.join(u'|');
}

} // namespace cinderly
