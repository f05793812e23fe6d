/*
 * Works out a smoke's status and start from its phases when they are loaded, and from the listed
 * fields otherwise.
 */
#include "Cinderly/FleetStore/SmokeTiming.h"

#include "CinderlyModels/Presentation/PhaseTimeFormatter.h"
#include "CinderlyModels/Presentation/SmokePlanner.h"

#include <QtCore/qlocale.h>
#include <QtCore/qtimezone.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace cinderly {

namespace {

bool hasPlan(const Smoke &smoke)
{
    return smoke.isLoaded && !smoke.phases.isEmpty();
}

} // namespace

SmokeStatus smokeStatus(const Smoke &smoke)
{
    if (!hasPlan(smoke))
        return smoke.serverStatus;
    // Checked before the phases, so a finished smoke is done even if no phase ever started.
    if (smoke.finishedAt)
        return SmokeStatus::done;
    const bool started = std::any_of(smoke.phases.cbegin(), smoke.phases.cend(),
                                     [](const SmokePhase &phase) { return phase.startedAt.has_value(); });
    return started ? SmokeStatus::active : SmokeStatus::planned;
}

Date smokeStartDate(const Smoke &smoke)
{
    if (!hasPlan(smoke))
        return smoke.summary ? smoke.summary->startAt : smoke.anchorAt;
    // The first started phase in list order counts, not the one with the earliest time.
    for (const SmokePhase &phase : smoke.phases) {
        if (phase.startedAt)
            return *phase.startedAt;
    }
    // Planned spans do not move with the clock, so no current time enters the start.
    std::vector<std::int64_t> durations;
    durations.reserve(std::size_t(smoke.phases.size()));
    for (const SmokePhase &phase : smoke.phases)
        durations.push_back(phase.plannedMilliseconds());
    const auto anchor = smoke.anchor == ScheduleAnchor::start ? models::ScheduleAnchor::start : models::ScheduleAnchor::end;
    // The anchor fixes either the start or the end of the plan: two phases of 1 and 2 hours
    // anchored to end at 18:00 start at 15:00.
    const auto spans = models::SmokePlanner::spans(durations, anchor, models::Timestamp{millisecondsSince1970(smoke.anchorAt)});
    // hasPlan has made sure of at least one phase, so the planner was given at least one duration.
    return Date(std::chrono::milliseconds(spans.front().start.milliseconds));
}

QString smokeClockTime(const Smoke &smoke, Date instant)
{
    QTimeZone zone(smoke.timeZoneID.toUtf8());
    // An empty or unknown zone id falls back to the system's zone.
    if (smoke.timeZoneID.isEmpty() || !zone.isValid())
        zone = QTimeZone::systemTimeZone();
    const models::PhaseTimeFormatter formatter(zone, QTimeZone::systemTimeZone(), QLocale());
    return formatter.clockTime(millisecondsSince1970(instant));
}

} // namespace cinderly
