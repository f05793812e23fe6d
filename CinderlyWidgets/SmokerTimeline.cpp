/*
 * Predicts how a saved snapshot will look at later moments and packs the results into widget
 * entries. Timestamps are sorted into an age class, the class moves the state on, and a state that
 * ends clears the data of its cook. smokerTimeline gets its moments from changeDates and ages the
 * snapshot as read to each of them, not the previous entry. changeDates and ageClass must share
 * the same bounds and start, or an entry would miss the change it is meant to show.
 */
#include "CinderlyWidgets/SmokerTimeline.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly::widgets {

namespace {

// Where a recording without readings is counted from.
Date ageBase(const SmokerSnapshot &smoker, Date generatedAt)
{
    return smoker.startedAt.value_or(generatedAt);
}

SmokerEntry entryAt(const SharedSnapshot &read, const std::optional<QString> &smokerID, Date at)
{
    SmokerEntry entry;
    entry.date = at;
    entry.snapshot = agedSnapshot(read, at);
    entry.smoker = entry.snapshot.smoker(smokerID);
    entry.choseSmoker = smokerID.has_value();
    return entry;
}

} // namespace

SnapshotAge ageClass(const SmokerSnapshot &smoker, Date at, Date generatedAt)
{
    // The planned stop outranks the readings: at that exact moment the smoker has ended, even with
    // a reading ten seconds old.
    if (smoker.autoStopAt && at >= *smoker.autoStopAt)
        return SnapshotAge::ended;
    // With no reading there is no stale or offline step: the smoker stays fresh until 10800 s
    // after its start, then has ended.
    if (!smoker.lastReadingAt)
        return at - ageBase(smoker, generatedAt) >= endedAfter ? SnapshotAge::ended : SnapshotAge::fresh;
    const auto age = at - *smoker.lastReadingAt;
    // The largest bound comes first, since an older age also passes the smaller ones. An age of
    // 700 s fails 10800 and stops at 600: offline.
    if (age >= endedAfter)
        return SnapshotAge::ended;
    if (age >= offlineAfter)
        return SnapshotAge::offline;
    if (age >= staleAfter)
        return SnapshotAge::stale;
    return SnapshotAge::fresh;
}

CookState agedState(CookState state, SnapshotAge age)
{
    if (!isMonitoring(state))
        return state;
    switch (age) {
    case SnapshotAge::fresh:
        return state;
    case SnapshotAge::stale:
        return state == CookState::live ? CookState::stale : state;
    case SnapshotAge::offline:
        return state == CookState::live || state == CookState::stale ? CookState::offline : state;
    case SnapshotAge::ended:
        return CookState::notMonitoring;
    }
    return state;
}

SmokerSnapshot agedSmoker(const SmokerSnapshot &smoker, Date at, Date generatedAt)
{
    if (!isMonitoring(smoker.state))
        return smoker;
    SmokerSnapshot aged = smoker;
    aged.state = agedState(smoker.state, ageClass(smoker, at, generatedAt));
    if (aged.state == CookState::notMonitoring) {
        // Copied before the resets below empty the title. A missing title or start leaves the
        // earlier last-cook value in place.
        if (aged.cookTitle)
            aged.lastCookTitle = aged.cookTitle;
        if (aged.startedAt)
            aged.lastCookDate = aged.startedAt;
        aged.cookID.reset();
        aged.cookTitle.reset();
        aged.alarmTitle.reset();
        aged.probes.clear();
        aged.sparkline.clear();
        aged.marks.clear();
    }
    // The status line belonged to the state the application saw.
    if (aged.state != smoker.state)
        aged.commandLine.reset();
    return aged;
}

SharedSnapshot agedSnapshot(const SharedSnapshot &snapshot, Date at)
{
    SharedSnapshot aged = snapshot;
    for (SmokerSnapshot &smoker : aged.smokers)
        smoker = agedSmoker(smoker, at, snapshot.generatedAt);
    return aged;
}

QList<Date> changeDates(const SharedSnapshot &snapshot, Date now)
{
    QList<Date> dates;
    for (const SmokerSnapshot &smoker : snapshot.smokers) {
        if (!isMonitoring(smoker.state))
            continue;
        if (smoker.autoStopAt)
            dates.append(*smoker.autoStopAt);
        if (smoker.lastReadingAt) {
            // A reading at 12:00:00 gives 12:03:00, 12:10:00 and 15:00:00. The bounds are
            // inclusive, so an entry at such a moment already has the new state.
            dates.append(*smoker.lastReadingAt + staleAfter);
            dates.append(*smoker.lastReadingAt + offlineAfter);
            dates.append(*smoker.lastReadingAt + endedAfter);
        } else {
            dates.append(ageBase(smoker, snapshot.generatedAt) + endedAfter);
        }
    }
    // A change due exactly now is dropped, because the entry for now already shows it.
    dates.removeIf([&](Date date) { return date <= now; });
    std::sort(dates.begin(), dates.end());
    // std::unique removes equal neighbours only, so it needs the sort before it. Two smokers read
    // at the same moment produce such pairs.
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    return dates;
}

SmokerSnapshot sampleSmoker(Date now)
{
    SmokerSnapshot sample;
    sample.id = u"placeholder"_s;
    sample.name = u"Backyard Pro"_s;
    sample.cookID = u"c"_s;
    sample.cookTitle = u"Saturday brisket"_s;
    sample.state = CookState::live;
    sample.grill = 250;
    sample.setpoint = 250;
    sample.setpointStep = 5;
    sample.setpointMin = 180;
    sample.setpointMax = 500;

    ProbeSnapshot flat;
    flat.index = 0;
    flat.name = u"Flat"_s;
    flat.value = 178;
    flat.connected = true;
    flat.target = 203;
    flat.etaAt = now + 4200s;
    flat.startValue = 40;
    ProbeSnapshot point;
    point.index = 1;
    point.name = u"Point"_s;
    point.value = 175;
    point.connected = true;
    point.target = 203;
    point.startValue = 40;
    sample.probes = {flat, point};

    sample.lastReadingAt = now;
    sample.startedAt = now - 26100s;
    sample.hasOnSmokerMark = true;
    // Two hours at five-minute steps; the probes rise along a curve to their current values.
    for (int i = 0; i <= 24; ++i) {
        // At i = 24 the power is 1 and c is 178, the flat's value, while c - 3 is 175, the
        // point's. Changing those values means changing this curve.
        const double c = 160 + 18 * std::pow(5.0 * i / 120.0, 1.6);
        SparkPoint spark;
        spark.time = now + std::chrono::seconds((5 * i - 120) * 60);
        spark.grill = i % 3 == 0 ? 248 : 251;
        spark.setpoint = 250;
        spark.probes = {c, c - 3};
        spark.segment = 0;
        sample.sparkline.append(spark);
    }
    return sample;
}

SmokerEntry placeholderEntry(Date now)
{
    SmokerEntry entry;
    entry.date = now;
    entry.snapshot = SharedSnapshot::empty();
    entry.smoker = sampleSmoker(now);
    return entry;
}

SmokerEntry currentEntry(const SharedSnapshot &read, const std::optional<QString> &smokerID, Date now, bool preview)
{
    SmokerEntry entry = entryAt(read, smokerID, now);
    // The sample replaces a smoker that was not found; the snapshot and choseSmoker stay as
    // entryAt set them.
    if (!entry.smoker && preview)
        entry.smoker = sampleSmoker(now);
    return entry;
}

SmokerTimeline smokerTimeline(const SharedSnapshot &read, const std::optional<QString> &smokerID, Date now)
{
    SmokerTimeline timeline;
    timeline.entries.append(entryAt(read, smokerID, now));
    const QList<Date> dates = changeDates(read, now);
    // The dates ascend, so the limit keeps the nearest: with nine changes ahead, the first six get
    // entries.
    for (qsizetype i = 0; i < std::min(dates.size(), maximumFutureEntries); ++i)
        timeline.entries.append(entryAt(read, smokerID, dates[i]));
    // The aged entry decides, not the snapshot as read: a recording that has ended by now already
    // gets the slow reload of 1800 s.
    const std::optional<SmokerSnapshot> &shown = timeline.entries.front().smoker;
    timeline.reloadAfter = now + (shown && isMonitoring(shown->state) ? reloadWhileRecording : reloadOtherwise);
    return timeline;
}

} // namespace cinderly::widgets
