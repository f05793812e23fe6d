/*
 * Computes a smoke's timetable from its phases, their recorded starts and an anchor, checks
 * recorded times, and derives the phases of a new smoke from a cook or an earlier smoke. The
 * planned spans are laid out first from durations alone; the schedule then walks the phases once
 * more with a cursor that replaces plan by fact and pushes later phases along. Copying reads the
 * durations stored in that schedule, so a schedule must be built before a smoke is copied. Nothing
 * is kept between calls: the present time is passed in, and the same input gives the same result.
 */
#include "CinderlyModels/Presentation/SmokePlanner.h"

#include "CinderlyModels/Presentation/Rounding.h"

#include <QtCore/qhashfunctions.h>

#include <algorithm>

namespace cinderly::models {

PlannerPhase PlannerPhase::from(const SmokePhase &phase)
{
    return {phase.id, phase.kind, phase.name, phase.plannedMs, phase.startedAt};
}

std::optional<Timestamp> PlannerPhase::plannedEnd() const
{
    if (!startedAt)
        return std::nullopt;
    return Timestamp{saturatingAdd(startedAt->milliseconds, plannedMs)};
}

size_t qHash(const PlannerPhase &phase, size_t seed)
{
    // Whether a start exists is hashed as well, so that a phase without a start and one started at
    // 0 feed different values.
    seed = qHashMulti(seed, phase.id, platform::json::rawValue(phase.kind), phase.name, phase.plannedMs, phase.startedAt.has_value());
    return phase.startedAt ? qHashMulti(seed, phase.startedAt->milliseconds) : seed;
}

namespace SmokePlanner {

namespace {

Timestamp laterOf(Timestamp a, Timestamp b)
{
    return std::max(a, b);
}

Timestamp plannerPlus(Timestamp t, std::int64_t milliseconds)
{
    return Timestamp{saturatingAdd(t.milliseconds, milliseconds)};
}

std::int64_t copyDuration(const PhaseSchedule &entry, std::int64_t plannedMs)
{
    // A finished phase hands on its measured length, rounded to minutes. A phase that is not done,
    // or was closed sooner than the minimum, hands on its plan, so an accidental short start does
    // not carry over.
    if (entry.status == PhaseStatus::done && entry.actualMs && *entry.actualMs >= minPhaseMs)
        return roundedDuration(*entry.actualMs);
    return plannedMs;
}

// The start of the first phase after each one that has a start; what closes that phase.
std::vector<std::optional<Timestamp>> laterStarts(const std::vector<PlannerPhase> &phases)
{
    std::vector<std::optional<Timestamp>> starts(phases.size());
    std::optional<Timestamp> next;
    for (std::size_t i = phases.size(); i-- > 0;) {
        // The entry is stored before the phase's own start is taken up, so a phase does not close
        // itself. With starts at 0, none and 60, the closers are 60, 60 and none.
        starts[i] = next;
        if (phases[i].startedAt)
            next = phases[i].startedAt;
    }
    return starts;
}

// The earliest `at` among the marks of a kind.
std::optional<Timestamp> earliestMark(const std::vector<CookMark> &marks, const MarkKind &kind)
{
    std::optional<Timestamp> first;
    for (const CookMark &mark : marks) {
        if (mark.kind == kind && (!first || mark.at < *first))
            first = mark.at;
    }
    return first;
}

std::optional<std::int64_t> measuredSpan(std::optional<Timestamp> from, std::optional<Timestamp> to)
{
    if (!from || !to)
        return std::nullopt;
    const std::int64_t span = saturatingSubtract(to->milliseconds, from->milliseconds);
    // Spans under the minimum, including negative ones from marks in the wrong order, count as not
    // measured, and the caller falls back to a default.
    if (span < minPhaseMs)
        return std::nullopt;
    return roundedDuration(span);
}

} // namespace

// Lays the durations end to end without gaps, forward from a start or backward from an end.
// Durations of 60 and 30 minutes anchored to an end at minute 200 give 110 to 170 and 170 to 200.
std::vector<Span> spans(const std::vector<std::int64_t> &durations, ScheduleAnchor anchor, Timestamp anchorAt)
{
    std::vector<Span> result(durations.size());
    if (anchor == ScheduleAnchor::start) {
        Timestamp cursor = anchorAt;
        for (std::size_t i = 0; i < durations.size(); ++i) {
            result[i] = {cursor, plannerPlus(cursor, durations[i])};
            cursor = result[i].end;
        }
    } else {
        Timestamp cursor = anchorAt;
        for (std::size_t i = durations.size(); i-- > 0;) {
            result[i] = {Timestamp{saturatingSubtract(cursor.milliseconds, durations[i])}, cursor};
            cursor = result[i].start;
        }
    }
    return result;
}

SmokeStatus status(const std::vector<PlannerPhase> &phases, std::optional<Timestamp> finishedAt)
{
    // A finish time decides on its own, even when no phase was ever started.
    if (finishedAt)
        return SmokeStatus::done;
    const bool started = std::any_of(phases.begin(), phases.end(), [](const PlannerPhase &p) { return p.startedAt.has_value(); });
    return started ? SmokeStatus::active : SmokeStatus::planned;
}

// Each phase gets its status from two facts: whether it has a start, and whether something closed
// it. For example, two phases of 60 minutes are planned from minute 0, the first started at 10,
// and now is 90. The first should have ended at 70 but still runs, so its end is projected to 90;
// the second follows from 90 to 150. Against the planned end of 120 the smoke is 30 minutes late.
SmokeSchedule schedule(const std::vector<PlannerPhase> &phases, ScheduleAnchor anchor, Timestamp anchorAt,
                       std::optional<Timestamp> finishedAt, Timestamp now)
{
    std::vector<std::int64_t> durations;
    durations.reserve(phases.size());
    for (const PlannerPhase &phase : phases)
        durations.push_back(phase.plannedMs);
    const std::vector<Span> planned = spans(durations, anchor, anchorAt);

    SmokeSchedule result;
    result.computedAt = now;
    // Without phases there are no spans to read, so both planned ends fall on the anchor.
    result.plannedStartAt = planned.empty() ? anchorAt : planned.front().start;
    result.plannedEndAt = planned.empty() ? anchorAt : planned.back().end;
    for (std::int64_t duration : durations)
        result.plannedMs = saturatingAdd(result.plannedMs, duration);

    const std::vector<std::optional<Timestamp>> closers = laterStarts(phases);
    Timestamp cursor = result.plannedStartAt;
    bool afterActive = false;
    for (std::size_t i = 0; i < phases.size(); ++i) {
        const PlannerPhase &phase = phases[i];
        PhaseSchedule entry;
        entry.phaseId = phase.id;
        entry.plannedStartAt = planned[i].start;
        entry.plannedEndAt = planned[i].end;
        // The next recorded start closes a phase, and the finish does so where no later phase has
        // started. A phase therefore needs no end of its own.
        const std::optional<Timestamp> closedAt = closers[i] ? closers[i] : finishedAt;
        // A phase passed over gets no projected times and leaves the cursor where it was, so it
        // takes no room in the projection.
        if (!phase.startedAt && closedAt) {
            entry.status = PhaseStatus::skipped;
        } else if (!phase.startedAt) {
            entry.status = PhaseStatus::upcoming;
            // Once a phase is running, what follows cannot begin in the past. Before the first
            // start the projection keeps to the plan, even when the planned start has gone by.
            const Timestamp start = afterActive ? laterOf(cursor, now) : cursor;
            entry.projectedStartAt = start;
            entry.projectedEndAt = plannerPlus(start, phase.plannedMs);
            cursor = *entry.projectedEndAt;
        } else if (closedAt) {
            entry.status = PhaseStatus::done;
            entry.actualStartAt = entry.projectedStartAt = phase.startedAt;
            entry.actualEndAt = entry.projectedEndAt = closedAt;
            // The true length is kept unrounded here; rounding happens when the copy duration is
            // taken.
            entry.actualMs = saturatingSubtract(closedAt->milliseconds, phase.startedAt->milliseconds);
            cursor = *closedAt;
        } else {
            entry.status = PhaseStatus::active;
            entry.actualStartAt = entry.projectedStartAt = phase.startedAt;
            // A running phase that is past its planned length is projected to end now, and so
            // moves on with the clock at every computation.
            entry.projectedEndAt = laterOf(*phase.plannedEnd(), now);
            cursor = *entry.projectedEndAt;
            afterActive = true;
        }
        // This has to follow the branches above, since it reads the status and the measured length
        // they set.
        entry.copyMs = copyDuration(entry, phase.plannedMs);
        result.phases.push_back(std::move(entry));
    }

    const SmokeStatus smokeStatus = status(phases, finishedAt);
    // The first started phase in list order gives the actual start, not the earliest time; the two
    // agree when the starts are in order.
    for (const PlannerPhase &phase : phases) {
        if (phase.startedAt) {
            result.actualStartAt = phase.startedAt;
            break;
        }
    }
    result.actualEndAt = finishedAt;
    switch (smokeStatus) {
    case SmokeStatus::done:
        result.projectedEndAt = *finishedAt;
        break;
    case SmokeStatus::active:
        // An active smoke has at least one phase, so the last entry exists. No later start and no
        // finish can have closed it, so it is running or upcoming and has a projected end.
        result.projectedEndAt = result.phases.back().projectedEndAt.value_or(result.plannedEndAt);
        break;
    default:
        result.projectedEndAt = result.plannedEndAt;
        break;
    }
    // Positive is late and negative is early. A smoke that has not started keeps the initial
    // value, as its projected end is the planned one.
    if (!phases.empty() && smokeStatus != SmokeStatus::planned)
        result.latenessMs = result.projectedEndAt.duration(result.plannedEndAt).count();

    const auto active = std::find_if(result.phases.begin(), result.phases.end(),
                                     [](const PhaseSchedule &e) { return e.status == PhaseStatus::active; });
    if (active != result.phases.end())
        result.activePhaseId = active->phaseId;
    if (smokeStatus == SmokeStatus::active && active != result.phases.end()) {
        // The search begins behind the running phase and looks for an upcoming one; with none
        // left, no next phase is set.
        const auto next = std::find_if(active + 1, result.phases.end(), [](const PhaseSchedule &e) { return e.status == PhaseStatus::upcoming; });
        if (next != result.phases.end())
            result.nextPhaseId = next->phaseId;
    } else if (smokeStatus == SmokeStatus::planned && !phases.empty()) {
        result.nextPhaseId = phases.front().id;
    }
    return result;
}

// Reports the first problem found, phases before the finish, or none when the times can be stored.
// Phases without a start are passed over, so a start is compared with the last recorded one, not
// with its direct neighbour.
std::optional<ActualTimeProblem> actualTimeProblem(const std::vector<PlannerPhase> &phases,
                                                   std::optional<Timestamp> finishedAt, Timestamp now)
{
    // The tolerance allows a time slightly ahead of now, as when two clocks disagree a little.
    const Timestamp limit = plannerPlus(now, toleranceMs);
    std::optional<Timestamp> firstStart;
    std::optional<Timestamp> previousStart;
    for (std::size_t i = 0; i < phases.size(); ++i) {
        const std::optional<Timestamp> start = phases[i].startedAt;
        if (!start)
            continue;
        if (*start > limit)
            return ActualTimeProblem::inFuture(int(i));
        // Equal starts pass. The earlier phase then has a length of zero, and copying it uses its
        // planned duration.
        if (previousStart && *start < *previousStart)
            return ActualTimeProblem::outOfOrder(int(i));
        if (!firstStart)
            firstStart = start;
        previousStart = start;
    }
    if (!finishedAt)
        return std::nullopt;
    // The missing index marks the finish, rather than a phase, as the time in the future.
    if (*finishedAt > limit)
        return ActualTimeProblem::inFuture(std::nullopt);
    if (previousStart && *finishedAt < *previousStart)
        return ActualTimeProblem::finishBeforeLastStart();
    // The span runs from the first recorded start, so a finish without any start is not limited in
    // length.
    if (firstStart && saturatingSubtract(finishedAt->milliseconds, firstStart->milliseconds) > maxSmokeSpanMs)
        return ActualTimeProblem::spanTooLong();
    return std::nullopt;
}

std::vector<PhaseInput> phasesFromCook(Timestamp start, std::optional<Timestamp> end, const std::vector<CookMark> &marks,
                                       const JournalCatalog &catalog)
{
    const std::optional<Timestamp> onSmoker = earliestMark(marks, MarkKind::onSmoker);
    const std::optional<Timestamp> wrapped = earliestMark(marks, MarkKind::wrapped);
    const std::optional<Timestamp> pulled = earliestMark(marks, MarkKind::pulled);
    const std::optional<Timestamp> served = earliestMark(marks, MarkKind::served);

    const std::optional<std::int64_t> preheat = measuredSpan(start, onSmoker);
    // Wrapping ends the smoke phase; without a wrap it lasts until the food is pulled. With marks
    // on the smoker at minute 30, wrapped at 330 and pulled at 450, this gives 300 minutes and the
    // wrapped phase 120.
    const std::optional<std::int64_t> smoke = measuredSpan(onSmoker, wrapped ? wrapped : pulled);
    const std::optional<std::int64_t> tenderize = measuredSpan(wrapped, pulled);
    const std::optional<std::int64_t> rest = measuredSpan(pulled, served);

    auto input = [&](PhaseKind kind, std::optional<std::int64_t> duration) {
        const PhaseKindPreset preset = PhaseKindPreset::preset(kind, catalog.phaseKinds);
        // The label comes from the preset for the kind, and so does the duration when nothing
        // usable was measured.
        return PhaseInput{std::nullopt, kind, preset.label, duration.value_or(preset.defaultMs), std::nullopt};
    };
    // When the marks give no usable span, the whole cook counts as the smoke phase and the other
    // two take their defaults. A cook without an end uses the default there too.
    if (!preheat && !smoke && !tenderize && !rest)
        return {input(PhaseKind::preheat, std::nullopt), input(PhaseKind::smoke, measuredSpan(start, end)),
                input(PhaseKind::rest, std::nullopt)};
    std::vector<PhaseInput> inputs{input(PhaseKind::preheat, preheat), input(PhaseKind::smoke, smoke)};
    // The mark itself decides, not its span: a cook that was wrapped but has no pulled mark still
    // gets this phase, with the default duration.
    if (wrapped)
        inputs.push_back(input(PhaseKind::tenderize, tenderize));
    inputs.push_back(input(PhaseKind::rest, rest));
    return inputs;
}

std::vector<PhaseInput> copyInputs(const std::vector<PlannerPhase> &phases, const SmokeSchedule &schedule)
{
    std::vector<PhaseInput> inputs;
    // Phases and entries are paired by position, so the schedule must come from the same list; the
    // shorter length keeps the index within both.
    const std::size_t count = std::min(phases.size(), schedule.phases.size());
    // The identifier and the start stay empty because these are phases of a new smoke. The clamp
    // matters for a planned duration, which reaches the copy value unchecked.
    for (std::size_t i = 0; i < count; ++i)
        inputs.push_back({std::nullopt, phases[i].kind, phases[i].name, clampedDuration(schedule.phases[i].copyMs), std::nullopt});
    return inputs;
}

std::vector<std::int64_t> copyDurations(const SmokeSchedule &schedule)
{
    std::vector<std::int64_t> durations;
    for (const PhaseSchedule &entry : schedule.phases)
        durations.push_back(entry.copyMs);
    return durations;
}

std::vector<PhaseInput> settingDuration(std::int64_t duration, qsizetype index, std::vector<PhaseInput> inputs)
{
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    // An index outside the list returns the inputs unchanged.
    if (index >= 0 && std::size_t(index) < inputs.size())
        inputs[std::size_t(index)].plannedMs = clampedDuration(duration);
    return inputs;
}

std::int64_t clampedDuration(std::int64_t duration)
{
    return std::clamp(duration, minPhaseMs, maxPhaseMs);
}

std::int64_t roundedDuration(std::int64_t duration)
{
    // Too short gives 0 here, whereas the clamp above would raise it to the minimum. The callers
    // in this code test the minimum first and do not receive that 0.
    if (duration < minPhaseMs)
        return 0;
    // The inner limit keeps huge spans out of the rounding, and the outer one catches a result
    // that rounding lifted above the maximum.
    return std::min(roundedToMinutes(std::min(duration, maxPhaseMs)), maxPhaseMs);
}

std::int64_t roundedDeviationMinutes(std::int64_t deviationMs)
{
    constexpr std::int64_t step = 300'000;
    // The whole first step counts as none, both ends included, so 300,000 ms gives 0 although it
    // is a full five minutes.
    if (deviationMs >= -step && deviationMs <= step)
        return 0;
    std::int64_t steps = deviationMs / step;
    const std::int64_t rest = deviationMs % step;
    // Halves go away from zero: 1,000,000 ms is 3 steps rest 100,000 and gives 15, while 1,050,000
    // ms leaves 150,000 and gives 20.
    if (rest >= step / 2)
        ++steps;
    else if (rest <= -step / 2)
        --steps;
    return steps * 5;
}

} // namespace SmokePlanner

} // namespace cinderly::models
