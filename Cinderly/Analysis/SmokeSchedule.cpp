/*
 * Computes a smoke's timeline. fromPhases turns phases and dates into the planner's records, runs
 * models::SmokePlanner and turns the result back into dates. forSmoke feeds it a smoke's own
 * fields and, when there are no phases, overwrites parts of the result with recorded times. The
 * phase lookups read a schedule already built, so they reflect the `now` it was built with.
 * smokeStatus and smokeStartDate need neither a schedule nor the current time.
 */
#include "Cinderly/Analysis/SmokeSchedule.h"

#include "Cinderly/Domain/Cook.h"

#include "CinderlyModels/Presentation/Rounding.h"

#include <algorithm>

namespace cinderly {

namespace {

Date scheduleDate(models::Timestamp timestamp)
{
    return timestamp.date();
}

std::optional<Date> scheduleDate(const std::optional<models::Timestamp> &timestamp)
{
    if (!timestamp)
        return std::nullopt;
    return scheduleDate(*timestamp);
}

models::Timestamp plannerTime(Date date)
{
    return models::Timestamp{millisecondsSince1970(date)};
}

std::optional<models::Timestamp> plannerTime(const std::optional<Date> &date)
{
    if (!date)
        return std::nullopt;
    return plannerTime(*date);
}

// Planner values without a case of their own leave through the last return, so the result is a
// valid application status even for a number outside the enum.
PhaseStatus applicationStatus(models::PhaseStatus status)
{
    switch (status) {
    case models::PhaseStatus::active:
        return PhaseStatus::active;
    case models::PhaseStatus::done:
        return PhaseStatus::done;
    case models::PhaseStatus::skipped:
        return PhaseStatus::skipped;
    case models::PhaseStatus::upcoming:
    case models::PhaseStatus::unrecognized:
        break;
    }
    return PhaseStatus::upcoming;
}

// Decides whether smokeStatus and smokeStartDate may work from the phases. True also means at
// least one phase, which smokeStartDate relies on when it takes the first span.
bool hasPlan(const Smoke &smoke)
{
    return smoke.isLoaded && !smoke.phases.isEmpty();
}

// The pointer leads into the list's own storage: changing or replacing `phases` can leave it
// dangling.
const PhaseTiming *firstTiming(const QList<PhaseTiming> &phases, const std::optional<QString> &id)
{
    if (!id)
        return nullptr;
    for (const PhaseTiming &timing : phases) {
        if (timing.phase.id == *id)
            return &timing;
    }
    return nullptr;
}

} // namespace

PhaseTiming PhaseTiming::fromPhaseSchedule(const SmokePhase &phase, const models::PhaseSchedule &schedule)
{
    PhaseTiming timing;
    timing.phase = phase;
    timing.status = applicationStatus(schedule.status);
    timing.plannedStart = scheduleDate(schedule.plannedStartAt);
    timing.plannedEnd = scheduleDate(schedule.plannedEndAt);
    timing.actualStart = scheduleDate(schedule.actualStartAt);
    timing.actualEnd = scheduleDate(schedule.actualEndAt);
    timing.projectedStart = scheduleDate(schedule.projectedStartAt);
    timing.projectedEnd = scheduleDate(schedule.projectedEndAt);
    timing.copyDuration = double(schedule.copyMs) / 1000.0;
    return timing;
}

std::vector<models::PlannerPhase> plannerPhases(const QList<SmokePhase> &phases)
{
    std::vector<models::PlannerPhase> converted;
    converted.reserve(std::size_t(phases.size()));
    for (const SmokePhase &phase : phases) {
        models::PlannerPhase planner;
        planner.id = phase.id;
        // The kind crosses over by its raw text, so the two enums need not share an order or
        // numbering.
        planner.kind = wirePhaseKindFromRaw(platform::json::rawValue(phase.kind)).value_or(models::PhaseKind::custom);
        planner.name = phase.name;
        planner.plannedMs = phase.plannedMilliseconds();
        planner.startedAt = plannerTime(phase.startedAt);
        converted.push_back(std::move(planner));
    }
    return converted;
}

std::optional<models::PhaseKind> wirePhaseKindFromRaw(QStringView text)
{
    return platform::json::fromRawValue<models::PhaseKind>(text);
}

SmokeSchedule SmokeSchedule::fromPhases(const QList<SmokePhase> &phases, ScheduleAnchor anchor, Date anchorAt,
                                        std::optional<Date> finishedAt, Date now)
{
    const models::SmokeSchedule planned = models::SmokePlanner::schedule(
        plannerPhases(phases), anchor == ScheduleAnchor::start ? models::ScheduleAnchor::start : models::ScheduleAnchor::end,
        plannerTime(anchorAt), plannerTime(finishedAt), plannerTime(now));

    SmokeSchedule schedule;
    // Phase i is paired with the planner's entry i, so the planner must keep the order. The
    // smaller count keeps the loop inside both lists.
    const qsizetype count = std::min(phases.size(), qsizetype(planned.phases.size()));
    schedule.phases.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        schedule.phases.append(PhaseTiming::fromPhaseSchedule(phases[i], planned.phases[std::size_t(i)]));

    const bool started = std::any_of(phases.cbegin(), phases.cend(), [](const SmokePhase &p) { return p.startedAt.has_value(); });
    // A finish outranks the starts: a finished smoke is done even if no phase was ever started.
    // smokeStatus applies the same rule to a loaded smoke with phases.
    schedule.status = finishedAt ? SmokeStatus::done : started ? SmokeStatus::active : SmokeStatus::planned;
    schedule.plannedStart = scheduleDate(planned.plannedStartAt);
    schedule.plannedEnd = scheduleDate(planned.plannedEndAt);
    schedule.projectedEnd = scheduleDate(planned.projectedEndAt);
    schedule.plannedDuration = double(planned.plannedMs) / 1000.0;
    schedule.actualStart = scheduleDate(planned.actualStartAt);
    schedule.actualEnd = scheduleDate(planned.actualEndAt);
    // Left unset when the planner gives none, so that "unknown" stays distinct from 0, which means
    // exactly on plan.
    if (planned.latenessMs)
        schedule.lateness = double(*planned.latenessMs) / 1000.0;
    schedule.activePhaseID = planned.activePhaseId;
    schedule.nextPhaseID = planned.nextPhaseId;
    return schedule;
}

SmokeSchedule SmokeSchedule::forSmoke(const Smoke &smoke, Date now, const Cook *cook)
{
    // Also run without phases: its planned times and status remain the answer when no recorded
    // start turns up below.
    SmokeSchedule schedule = fromPhases(smoke.phases, smoke.anchor, smoke.anchorAt, smoke.finishedAt, now);
    if (!smoke.phases.isEmpty())
        return schedule;

    // Without phases the recording itself tells when the smoke ran.
    const QList<SmokeDevice> devices = smoke.devicesWithCooks();
    // Points into the local `devices` list, so it must not outlive this call.
    const SmokeDevice *device = devices.isEmpty() ? nullptr : &devices.front();
    std::optional<Date> start = device ? device->startedAt : std::nullopt;
    if (!start && cook)
        start = cook->startedAt;
    if (start) {
        schedule.actualStart = start;
        schedule.status = smoke.finishedAt ? SmokeStatus::done : SmokeStatus::active;
        std::optional<Date> end = smoke.finishedAt;
        if (!end && device)
            end = device->stoppedAt;
        if (!end && cook)
            end = cook->stoppedAt;
        // With no end known the smoke is taken to run up to `now`, while actualEnd stays unset to
        // show that it has not ended.
        schedule.projectedEnd = end.value_or(now);
        schedule.actualEnd = end;
        // A known end makes the smoke done unless the first device is still recording. In that
        // case the status set above stands: done with a finish on the smoke, else active.
        if (end && !(device && device->state == DeviceState::recording))
            schedule.status = SmokeStatus::done;
    }
    if (!smoke.isLoaded && smoke.summary) {
        schedule.plannedStart = smoke.summary->startAt;
        schedule.plannedEnd = smoke.summary->endAt;
    }
    return schedule;
}

const PhaseTiming *SmokeSchedule::activePhaseTiming() const
{
    return firstTiming(phases, activePhaseID);
}

const PhaseTiming *SmokeSchedule::nextPhaseTiming() const
{
    return firstTiming(phases, nextPhaseID);
}

const PhaseTiming *SmokeSchedule::timingForPhase(QStringView phaseID) const
{
    for (const PhaseTiming &timing : phases) {
        if (timing.phase.id == phaseID)
            return &timing;
    }
    return nullptr;
}

DateInterval SmokeSchedule::spanRange() const
{
    const Date start = actualStart.value_or(plannedStart);
    const Date end = actualEnd.value_or(projectedEnd);
    // Keeps the interval from running backwards: a start at 10:00 with an end at 9:00 gives 10:00
    // to 10:00.
    return {start, std::max(start, end)};
}

std::optional<Date> SmokeSchedule::overdueFinish(Date now, const Smoke &smoke) const
{
    if (smokeStatus(smoke) != SmokeStatus::active || !smoke.canEdit || !activePhaseID)
        return std::nullopt;
    const auto active = std::find_if(phases.cbegin(), phases.cend(),
                                     [&](const PhaseTiming &timing) { return timing.phase.id == *activePhaseID; });
    if (active == phases.cend() || !active->actualStart)
        return std::nullopt;
    // Example: an active phase begun at 10:00 and planned for 2 h, with one upcoming hour after
    // it, should end at 13:00. At 19:00 the result is still none; a millisecond later it is 13:00,
    // the expected finish and not the moment the limit passed. The saturating sums stop at the
    // integer limits instead of overflowing.
    std::int64_t expected = models::saturatingAdd(millisecondsSince1970(*active->actualStart), active->phase.plannedMilliseconds());
    for (auto later = active + 1; later != phases.cend(); ++later) {
        // Skipped phases take no time, so only upcoming ones push the finish back.
        if (later->status == PhaseStatus::upcoming)
            expected = models::saturatingAdd(expected, later->phase.plannedMilliseconds());
    }
    constexpr std::int64_t overdueAfterMs = 21'600'000;
    if (models::saturatingSubtract(millisecondsSince1970(now), expected) <= overdueAfterMs)
        return std::nullopt;
    return Date(std::chrono::milliseconds(expected));
}

SmokeStatus smokeStatus(const Smoke &smoke)
{
    if (!hasPlan(smoke))
        return smoke.serverStatus;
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
    // Takes the first started phase in list order, without comparing the times of later ones.
    for (const SmokePhase &phase : smoke.phases) {
        if (phase.startedAt)
            return *phase.startedAt;
    }
    // The plan's start: planned spans do not move with the clock, so no current time enters it.
    std::vector<std::int64_t> durations;
    durations.reserve(std::size_t(smoke.phases.size()));
    for (const SmokePhase &phase : smoke.phases)
        durations.push_back(phase.plannedMilliseconds());
    const auto anchor = smoke.anchor == ScheduleAnchor::start ? models::ScheduleAnchor::start : models::ScheduleAnchor::end;
    const auto spans = models::SmokePlanner::spans(durations, anchor, plannerTime(smoke.anchorAt));
    // Reading front() needs a span to exist; hasPlan has ruled out an empty phase list above.
    return scheduleDate(spans.front().start);
}

size_t qHash(const PhaseTiming &timing, size_t seed)
{
    // An unset date hashes like the start of 1970. That is only a collision, since operator==
    // still tells the two apart.
    const auto optionalMs = [](const std::optional<Date> &date) { return date ? millisecondsSince1970(*date) : qint64(0); };
    // Adding 0.0 turns -0.0 into 0.0: the two compare equal, so they must hash equal as well.
    return qHashMulti(seed, timing.phase, int(timing.status), millisecondsSince1970(timing.plannedStart),
                      millisecondsSince1970(timing.plannedEnd), optionalMs(timing.actualStart), optionalMs(timing.actualEnd),
                      optionalMs(timing.projectedStart), optionalMs(timing.projectedEnd), timing.copyDuration + 0.0);
}

size_t qHash(const SmokeSchedule &schedule, size_t seed)
{
    // Lateness, the planned duration and the actual times are left out. Schedules that differ only
    // there share a hash, which is allowed; equal ones still hash equal.
    seed = qHashMulti(seed, int(schedule.status), millisecondsSince1970(schedule.plannedStart),
                      millisecondsSince1970(schedule.plannedEnd), millisecondsSince1970(schedule.projectedEnd),
                      schedule.activePhaseID.value_or(QString()), schedule.nextPhaseID.value_or(QString()));
    return qHashRange(schedule.phases.cbegin(), schedule.phases.cend(), seed);
}

} // namespace cinderly
