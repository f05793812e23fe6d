/*
 * Checks how a smoke's plan, its phase starts and its recording turn into one SmokeSchedule for a
 * given "now". Most tests build a Smoke from the shared fixtures, call SmokeSchedule::forSmoke and
 * read status, planned, projected and actual times from the result. Others cover the free
 * functions smokeStatus and smokeStartDate, which answer without a "now", and the conversion to
 * and from the planner's own types. Time is passed in throughout, so no result depends on the
 * clock.
 */
#include "Cinderly/Analysis/SmokeSchedule.h"

#include "AnalysisFixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

using analysis_test::noon;

// 30 min, 6 h and 1 h add up to the 7 h 30 min that the tests count with. Rest never gets a start,
// so a plan from here always has a phase still to come.
QList<SmokePhase> scheduledPhases(std::optional<Date> preheatStart = std::nullopt, std::optional<Date> smokeStart = std::nullopt)
{
    return {analysis_test::phase(u"p1"_s, PhaseKind::preheat, 30min, preheatStart),
            analysis_test::phase(u"p2"_s, PhaseKind::smoke, 6h, smokeStart),
            analysis_test::phase(u"p3"_s, PhaseKind::rest, 1h)};
}

// Anchored at noon, the plan runs until 19:30, which is 27000 seconds. While nothing has started,
// the projection equals the plan and lateness stays empty rather than zero.
TEST(SmokeSchedule, APlanNotStartedIsPlannedAndHasNoLateness)
{
    const Smoke smoke = analysis_test::smoke(u"s"_s, noon, scheduledPhases());
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(smoke, noon - 1h);
    EXPECT_EQ(schedule.status, SmokeStatus::planned);
    EXPECT_FALSE(schedule.lateness);
    EXPECT_FALSE(schedule.actualStart);
    EXPECT_EQ(schedule.nextPhaseID, u"p1"_s);
    EXPECT_EQ(schedule.plannedStart, noon);
    EXPECT_EQ(schedule.plannedEnd, noon + 7h + 30min);
    EXPECT_EQ(schedule.projectedEnd, schedule.plannedEnd);
    EXPECT_EQ(schedule.plannedDuration, 27000);
    ASSERT_EQ(schedule.phases.size(), 3);
    EXPECT_EQ(schedule.phases[1].plannedStart, noon + 30min);
    EXPECT_EQ(schedule.phases[1].projectedStart, noon + 30min);
    EXPECT_EQ(schedule.phases[1].copyDuration, 6 * 3600);
}

TEST(SmokeSchedule, ARunningPhaseProjectsTheRestFromNow)
{
    // The smoke phase started 40 minutes late and has run past its planned six hours.
    const Smoke smoke = analysis_test::smoke(u"s"_s, noon, scheduledPhases(noon, noon + (1h + 10min)));
    const Date now = noon + (7h + 30min);
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(smoke, now);
    EXPECT_EQ(schedule.status, SmokeStatus::active);
    EXPECT_EQ(schedule.activePhaseID, u"p2"_s);
    EXPECT_EQ(schedule.nextPhaseID, u"p3"_s);
    // Smoking began at 13:10 and was due to end at 19:10, but it is 19:30 and the phase is still
    // running, so its end is held at now. The hour of rest then ends at 20:30, one hour after the
    // planned 19:30.
    EXPECT_EQ(schedule.activePhaseTiming()->projectedEnd, now);
    EXPECT_EQ(schedule.nextPhaseTiming()->projectedStart, now);
    EXPECT_EQ(schedule.projectedEnd, now + 1h);
    EXPECT_EQ(schedule.lateness, 3600.0);
    EXPECT_EQ(schedule.phases[0].status, PhaseStatus::done);
    // A phase has no stop time of its own here: the start of the next one ends it.
    EXPECT_EQ(schedule.phases[0].actualEnd, noon + (1h + 10min));
    // Done for 70 minutes: a copy plans 70.
    EXPECT_EQ(schedule.phases[0].copyDuration, 70 * 60);
    // The result points into the schedule's own phase list, so it must not be used after that
    // schedule is gone.
    EXPECT_EQ(schedule.timingForPhase(u"p3"), &schedule.phases[2]);
    EXPECT_EQ(schedule.timingForPhase(u"nope"), nullptr);
}

// The finish time alone makes the smoke done, and phases that never started become skipped.
// Lateness is the finish at 21:00 against the planned 19:30, so 5400 seconds; now, at 22:00, plays
// no part.
TEST(SmokeSchedule, AFinishedSmokeWhosePhasesNeverStartedIsDoneAndLate)
{
    Smoke smoke = analysis_test::smoke(u"s"_s, noon, scheduledPhases());
    smoke.finishedAt = noon + 9h;
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(smoke, noon + 10h);
    EXPECT_EQ(schedule.status, SmokeStatus::done);
    EXPECT_EQ(schedule.lateness, 5400.0);
    EXPECT_EQ(schedule.actualEnd, noon + 9h);
    for (const PhaseTiming &timing : schedule.phases)
        EXPECT_EQ(timing.status, PhaseStatus::skipped);
}

// The device's own start wins over the cook's, which is used only when the device has none. A
// cook's stop supplies the actual end, yet the smoke stays active while the device still records.
// With no end known, a running smoke is projected to end now.
TEST(SmokeSchedule, WithoutPhasesTheRecordingTellsWhenTheSmokeRan)
{
    struct Row
    {
        const char *name;
        std::optional<Date> deviceStart;
        std::optional<Date> deviceStop;
        DeviceState state;
        bool withCook;
        std::optional<Date> cookStop;
        SmokeStatus status;
        std::optional<Date> actualStart;
        std::optional<Date> actualEnd;
        Date projectedEnd;
    };
    const Date now = noon + 5h;
    const Row rows[] = {
        {"no start anywhere, no cook given", std::nullopt, std::nullopt, DeviceState::recording, false, std::nullopt,
         SmokeStatus::planned, std::nullopt, std::nullopt, noon},
        {"the cook's start, running", std::nullopt, std::nullopt, DeviceState::recording, true, std::nullopt,
         SmokeStatus::active, noon + 1h, std::nullopt, now},
        {"device recording, cook stopped", noon + 2h, std::nullopt, DeviceState::recording, true, noon + 4h,
         SmokeStatus::active, noon + 2h, noon + 4h, noon + 4h},
        {"device stopped with a stop time", noon + 2h, noon + 3h, DeviceState::stopped, true, std::nullopt,
         SmokeStatus::done, noon + 2h, noon + 3h, noon + 3h},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SmokeDevice device = analysis_test::device(u"d"_s, 0, u"c"_s, row.state);
        device.startedAt = row.deviceStart;
        device.stoppedAt = row.deviceStop;
        Cook cook = analysis_test::cook(u"c"_s, noon + 1h);
        cook.stoppedAt = row.cookStop;
        const Smoke smoke = analysis_test::smoke(u"s"_s, noon, {}, {device});
        // A null cook is allowed and means that no recording start is known beyond the device's
        // own.
        const SmokeSchedule schedule = SmokeSchedule::forSmoke(smoke, now, row.withCook ? &cook : nullptr);
        EXPECT_EQ(schedule.status, row.status);
        EXPECT_EQ(schedule.actualStart, row.actualStart);
        EXPECT_EQ(schedule.actualEnd, row.actualEnd);
        EXPECT_EQ(schedule.projectedEnd, row.projectedEnd);
        EXPECT_EQ(schedule.plannedStart, noon);
        EXPECT_FALSE(schedule.lateness);
    }
}

// The anchor is noon, but the summary's 10:00 to 18:00 wins, since an entry that is not loaded has
// no phases to work the span out from.
TEST(SmokeSchedule, AListEntryTakesItsPlannedSpanFromTheSummary)
{
    Smoke smoke = analysis_test::smoke(u"s"_s, noon);
    smoke.isLoaded = false;
    smoke.summary = SmokeSummary{.startAt = noon - 2h, .endAt = noon + 6h};
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(smoke, noon);
    EXPECT_EQ(schedule.plannedStart, noon - 2h);
    EXPECT_EQ(schedule.plannedEnd, noon + 6h);
    EXPECT_EQ(smokeStartDate(smoke), noon - 2h);
}

TEST(SmokeSchedule, TheSpanIsOneInstantWhenItsEndLiesBeforeItsStart)
{
    SmokeSchedule schedule;
    schedule.actualStart = noon;
    schedule.projectedEnd = noon - 1h;
    EXPECT_EQ(schedule.spanRange(), (DateInterval{noon, noon}));
    // The projected end still lies before the start, so this also shows that an actual end takes
    // precedence over it.
    schedule.actualEnd = noon + 2h;
    EXPECT_EQ(schedule.spanRange(), (DateInterval{noon, noon + 2h}));
}

// The limit is exclusive: exactly six hours past the expected finish is not yet overdue, one
// millisecond more is. The value returned is the expected finish itself. It must come from the
// starts and planned lengths, because the projected end moves along with now once a phase
// overruns. Smokes the user cannot edit report nothing.
TEST(SmokeSchedule, AForgottenSmokeIsOverdueSixHoursAfterItsExpectedFinish)
{
    Smoke smoke = analysis_test::smoke(u"s"_s, noon, scheduledPhases(noon, noon + 30min));
    smoke.canEdit = true;
    // Smoking from 12:30 for six hours, then an hour of rest: expected at 19:30.
    const Date expected = noon + (7h + 30min);
    // The smoke is captured by reference, so the later change to canEdit takes effect in this
    // lambda.
    const auto overdue = [&](Date now) { return SmokeSchedule::forSmoke(smoke, now).overdueFinish(now, smoke); };
    EXPECT_FALSE(overdue(expected + 6h));
    EXPECT_EQ(overdue(expected + 6h + 1ms), expected);
    smoke.canEdit = false;
    EXPECT_FALSE(overdue(expected + 7h));
}

TEST(SmokeSchedule, StatusAndStartComeFromTheServiceUntilTheSmokeIsLoadedWithPhases)
{
    Smoke listed = analysis_test::smoke(u"s"_s, noon);
    listed.isLoaded = false;
    listed.serverStatus = SmokeStatus::active;
    // Phases are present here, but they do not count until the smoke is loaded.
    listed.phases = scheduledPhases();
    EXPECT_EQ(smokeStatus(listed), SmokeStatus::active);
    EXPECT_EQ(smokeStartDate(listed), noon);

    // The preheat has no start, so the start date is that of the first phase that has one, 14:00.
    // That started phase also outweighs the service's "planned".
    Smoke loaded = analysis_test::smoke(u"s"_s, noon, scheduledPhases(std::nullopt, noon + 2h));
    loaded.serverStatus = SmokeStatus::planned;
    EXPECT_EQ(smokeStatus(loaded), SmokeStatus::active);
    EXPECT_EQ(smokeStartDate(loaded), noon + 2h);
    loaded.phases = scheduledPhases();
    // With the anchor at the end and nothing started, the start is counted back from noon by the
    // full 7 h 30 min, to 04:30.
    loaded.anchor = ScheduleAnchor::end;
    EXPECT_EQ(smokeStartDate(loaded), noon - 7h - 30min);
}

// Lengths go from seconds to whole milliseconds: 90.0004 s is 90000.4 ms and becomes 90000. Raw
// kind names match by exact case, and a planner status that is not recognized falls back to
// upcoming.
TEST(SmokeSchedule, PhasesReachThePlannerInWholeMillisecondsAndKnownKinds)
{
    const std::vector<models::PlannerPhase> converted =
        plannerPhases({SmokePhase{u"a"_s, PhaseKind::tenderize, u"Wrap"_s, 90.0004, noon}});
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_EQ(converted[0].kind, models::PhaseKind::tenderize);
    EXPECT_EQ(converted[0].plannedMs, 90000);
    EXPECT_EQ(converted[0].startedAt, models::Timestamp{millisecondsSince1970(noon)});
    EXPECT_EQ(wirePhaseKindFromRaw(u"rest"), models::PhaseKind::rest);
    EXPECT_EQ(wirePhaseKindFromRaw(u"Rest"), std::nullopt);

    models::PhaseSchedule unknown;
    unknown.status = models::PhaseStatus::unrecognized;
    EXPECT_EQ(PhaseTiming::fromPhaseSchedule(SmokePhase{}, unknown).status, PhaseStatus::upcoming);
}

} // namespace

} // namespace cinderly
