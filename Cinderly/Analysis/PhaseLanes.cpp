/*
 * Builds bars from a schedule's phase timings: one lane from the planned times, the other from
 * actual and projected times chosen by each phase's status. Both go through one helper, so names
 * and the quiet flag are set alike. A finished lane can then be cut to a chart's window, which
 * yields a new list and leaves the given one unchanged.
 */
#include "Cinderly/Analysis/PhaseLanes.h"

#include "Cinderly/Analysis/SmokeSchedule.h"

#include <algorithm>

namespace cinderly {

namespace {

LaneSegment laneBar(const PhaseTiming &timing, Date start, Date end, LaneSegment::State state)
{
    return LaneSegment{timing.phase.name, start, end, state, {}, timing.phase.kind == PhaseKind::preheat};
}

} // namespace

std::optional<LaneSegment> LaneSegment::fromTiming(const PhaseTiming &timing)
{
    std::optional<Date> start;
    std::optional<Date> end;
    State state = State::now;
    // The status picks the pair of times: a running phase joins its actual start to its projected
    // end, a finished one uses actual times only and a coming one projected times only.
    switch (timing.status) {
    case PhaseStatus::active:
        start = timing.actualStart;
        end = timing.projectedEnd;
        state = State::now;
        break;
    case PhaseStatus::done:
        start = timing.actualStart;
        end = timing.actualEnd;
        state = State::done;
        break;
    case PhaseStatus::upcoming:
        start = timing.projectedStart;
        end = timing.projectedEnd;
        state = State::next;
        break;
    case PhaseStatus::skipped:
        return std::nullopt;
    }
    if (!start || !end)
        return std::nullopt;
    return laneBar(timing, *start, *end, state);
}

QList<LaneSegment> planLane(const SmokeSchedule &schedule)
{
    QList<LaneSegment> lane;
    lane.reserve(schedule.phases.size());
    for (const PhaseTiming &timing : schedule.phases)
        lane.append(laneBar(timing, timing.plannedStart, timing.plannedEnd, LaneSegment::State::plan));
    return lane;
}

QList<LaneSegment> actualLane(const SmokeSchedule &schedule)
{
    QList<LaneSegment> lane;
    // Without this check, coming phases that already have projected times would give bars before
    // the smoke has begun.
    if (schedule.status == SmokeStatus::planned)
        return lane;
    for (const PhaseTiming &timing : schedule.phases) {
        if (std::optional<LaneSegment> bar = LaneSegment::fromTiming(timing))
            lane.append(std::move(*bar));
    }
    return lane;
}

QList<LaneSegment> clippedLane(const QList<LaneSegment> &lane, const ChartWindow::Window &window)
{
    QList<LaneSegment> clipped;
    for (const LaneSegment &bar : lane) {
        const Date start = std::max(bar.start, window.from);
        const Date end = std::min(bar.end, window.to);
        // With a window from 10:00 to 12:00, a bar from 9:00 to 10:00 is left with 10:00 to 10:00
        // and goes; a bar wholly outside ends before it starts.
        if (end <= start)
            continue;
        LaneSegment cut = bar;
        cut.start = start;
        cut.end = end;
        clipped.append(std::move(cut));
    }
    return clipped;
}

size_t qHash(const LaneSegment &segment, size_t seed)
{
    // Covers the same fields as the defaulted equality, so a new field that equality compares may
    // be left out here, but one it ignores must not be added.
    seed = qHashMulti(seed, segment.name, millisecondsSince1970(segment.start), millisecondsSince1970(segment.end),
                      int(segment.state), segment.preferred.size());
    for (const QString &text : segment.preferred)
        seed = qHashMulti(seed, text);
    return qHashMulti(seed, segment.quiet);
}

} // namespace cinderly
