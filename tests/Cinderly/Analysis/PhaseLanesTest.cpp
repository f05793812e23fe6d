/*
 * Checks how the phases of a schedule become the bars of the actual and plan lanes, and how a lane
 * is cut to a window. The schedules are put together by hand from laneTiming(), so a test decides
 * which times a phase has and which are missing. Lanes are compared as whole lists of LaneSegment,
 * which makes names, times, state, preferred texts and the quiet flag part of each comparison.
 */
#include "Cinderly/Analysis/PhaseLanes.h"
#include "Cinderly/Analysis/SmokeSchedule.h"

#include "AnalysisFixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

using analysis_test::noon;
using State = LaneSegment::State;

// The planned hour is the same for each phase, noon to one, whatever the other times are, so a bar
// with other times cannot have come from the plan.
PhaseTiming laneTiming(const QString &name, PhaseKind kind, PhaseStatus status, std::optional<Date> actualStart,
                       std::optional<Date> actualEnd, std::optional<Date> projectedStart, std::optional<Date> projectedEnd)
{
    PhaseTiming timing;
    timing.phase = analysis_test::phase(name, kind, 1h, std::nullopt, name);
    timing.status = status;
    timing.plannedStart = noon;
    timing.plannedEnd = noon + 1h;
    timing.actualStart = actualStart;
    timing.actualEnd = actualEnd;
    timing.projectedStart = projectedStart;
    timing.projectedEnd = projectedEnd;
    return timing;
}

QList<QString> laneNames(const QList<LaneSegment> &lane)
{
    QList<QString> names;
    for (const LaneSegment &bar : lane)
        names.append(bar.name);
    return names;
}

TEST(PhaseLanes, ActualBarsFollowEachPhasesStatusAndNeedBothTimes)
{
    // The running Smoke has no actual end and takes its projected one, five hours after noon; Rest
    // has projected times alone. The two rows without an end, and the skipped one, give no bar.
    SmokeSchedule schedule;
    schedule.status = SmokeStatus::active;
    schedule.phases = {
        laneTiming(u"Preheat"_s, PhaseKind::preheat, PhaseStatus::done, noon, noon + 20min, noon, noon + 20min),
        laneTiming(u"Done without end"_s, PhaseKind::smoke, PhaseStatus::done, noon, std::nullopt, noon, std::nullopt),
        laneTiming(u"Skipped"_s, PhaseKind::smoke, PhaseStatus::skipped, std::nullopt, std::nullopt, std::nullopt, std::nullopt),
        laneTiming(u"Smoke"_s, PhaseKind::smoke, PhaseStatus::active, noon + 20min, std::nullopt, noon + 20min, noon + 5h),
        laneTiming(u"Active without end"_s, PhaseKind::custom, PhaseStatus::active, noon, std::nullopt, noon, std::nullopt),
        laneTiming(u"Rest"_s, PhaseKind::rest, PhaseStatus::upcoming, std::nullopt, std::nullopt, noon + 5h, noon + 6h),
    };
    const QList<LaneSegment> actual = actualLane(schedule);
    EXPECT_EQ(actual, (QList<LaneSegment>{{u"Preheat"_s, noon, noon + 20min, State::done, {}, true},
                                          {u"Smoke"_s, noon + 20min, noon + 5h, State::now, {}, false},
                                          {u"Rest"_s, noon + 5h, noon + 6h, State::next, {}, false}}));

    // The plan lane keeps every phase, the skipped one and the zero-length ones too.
    const QList<LaneSegment> plan = planLane(schedule);
    EXPECT_EQ(plan.size(), 6);
    EXPECT_EQ(laneNames(plan)[2], u"Skipped"_s);
    EXPECT_TRUE(std::all_of(plan.cbegin(), plan.cend(), [](const LaneSegment &bar) { return bar.state == State::plan; }));
    EXPECT_TRUE(plan.front().quiet);

    // The phases keep their actual times; the status of the schedule alone empties the lane.
    schedule.status = SmokeStatus::planned;
    EXPECT_TRUE(actualLane(schedule).isEmpty());
}

TEST(PhaseLanes, OnlyAPreheatKindIsQuiet)
{
    // Both projected times are given, so that fromTiming has a bar to return and its result can be
    // dereferenced.
    const PhaseTiming named = laneTiming(u"Preheat"_s, PhaseKind::custom, PhaseStatus::upcoming, std::nullopt, std::nullopt,
                                         noon, noon + 1h);
    EXPECT_FALSE(LaneSegment::fromTiming(named)->quiet);
}

TEST(PhaseLanes, ClippingDropsBarsThatOnlyTouchTheWindow)
{
    // The window runs from 12:00 to 14:00. Before ends at 12:00 sharp and After starts at 14:00
    // sharp, so neither has any length inside it; Across, from 11:00 to 15:00, is cut at both
    // ends.
    ChartWindow::Window window;
    window.from = noon;
    window.to = noon + 2h;
    const QList<LaneSegment> lane{
        {u"Before"_s, noon - 1h, noon, State::done, {}, false},
        {u"Across"_s, noon - 1h, noon + 3h, State::now, {}, false},
        {u"Inside"_s, noon + 30min, noon + 1h, State::next, {}, false},
        {u"After"_s, noon + 2h, noon + 3h, State::next, {}, false},
    };
    EXPECT_EQ(clippedLane(lane, window), (QList<LaneSegment>{{u"Across"_s, noon, noon + 2h, State::now, {}, false}, lane[2]}));
}

TEST(PhaseLanes, BarsThatDifferOnlyInAPreferredTextDiffer)
{
    const LaneSegment a{u"Smoke"_s, noon, noon + 1h, State::plan, {u"Smoke"_s}, false};
    // A copy, so the preferred text is the one field in which the two differ.
    LaneSegment b = a;
    b.preferred = {u"Smk"_s};
    EXPECT_NE(a, b);
}

} // namespace

} // namespace cinderly
