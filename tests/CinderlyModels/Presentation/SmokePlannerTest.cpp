// The smoke planner: planned spans, the schedule's cursor, the checks of entered times, plans
// made from a cook and copies.

#include "CinderlyModels/Presentation/SmokePlanner.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace smoke_planner_test {

using namespace cinderly::models;
namespace Planner = cinderly::models::SmokePlanner;

// These tests drive the planner's free functions with phases whose times are small millisecond
// offsets from 0, so the expected numbers can be worked out by hand. A list of phases, an anchor,
// an optional finish and a current time go into the schedule function, and the schedule that comes
// out is compared field by field. Its copy durations then feed the tests that turn an old smoke
// into new phase inputs. Other tests cover entered start and finish times, phases measured from a
// cook's marks, and the rounding and clamping of durations. The planner takes the current time as
// an argument, so results are the same on every run.
constexpr std::int64_t minute = 60'000;
constexpr std::int64_t hour = 60 * minute;

Timestamp at(std::int64_t ms)
{
    return Timestamp{ms};
}

// Makes a phase whose id doubles as its name, so that a later check on either can use the same
// short text. A phase without a start time is one that has not begun or was passed over.
PlannerPhase phase(const char *id, std::int64_t plannedMs, std::optional<std::int64_t> startedAt = std::nullopt,
                   PhaseKind kind = PhaseKind::smoke)
{
    std::optional<Timestamp> start;
    if (startedAt)
        start = at(*startedAt);
    return {QString::fromLatin1(id), kind, QString::fromLatin1(id), plannedMs, start};
}

TEST(SmokePlanner, laysPhasesOutFromEitherAnchor)
{
    // The phases last 1, 4 and 1 hours, 6 in total. Anchored at their end at 18:00 they must begin
    // at 12:00, so anchoring the same list at its start at noon gives the same spans.
    const std::vector<std::int64_t> durations{60 * minute, 240 * minute, 60 * minute};
    const std::int64_t noon = 12 * hour, six = 18 * hour;
    const std::vector<Planner::Span> expected{{at(noon), at(13 * hour)}, {at(13 * hour), at(17 * hour)}, {at(17 * hour), at(six)}};
    EXPECT_EQ(Planner::spans(durations, ScheduleAnchor::end, at(six)), expected);
    EXPECT_EQ(Planner::spans(durations, ScheduleAnchor::start, at(noon)), expected);
    // An anchor value the program does not know is treated as an end anchor. Treated as a start,
    // the first span would begin at 18:00 instead of noon.
    EXPECT_EQ(Planner::spans(durations, ScheduleAnchor::unrecognized, at(six)), expected);
    EXPECT_TRUE(Planner::spans({}, ScheduleAnchor::end, at(six)).empty());
}

TEST(SmokePlanner, anEmptyPlanSitsAtItsAnchor)
{
    // With no phases the planned start, planned end and projected end all fall on the anchor.
    // Lateness stays empty instead of becoming zero, so nobody can read such a plan as being on
    // time.
    const SmokeSchedule s = Planner::schedule({}, ScheduleAnchor::end, at(5 * hour), std::nullopt, at(hour));
    EXPECT_EQ(s.plannedStartAt, at(5 * hour));
    EXPECT_EQ(s.plannedEndAt, at(5 * hour));
    EXPECT_EQ(s.plannedMs, 0);
    EXPECT_EQ(s.projectedEndAt, at(5 * hour));
    EXPECT_FALSE(s.latenessMs);
    EXPECT_FALSE(s.nextPhaseId);
    EXPECT_FALSE(s.activePhaseId);
    EXPECT_EQ(s.computedAt, at(hour));
    // A finished smoke without phases still has no lateness.
    EXPECT_FALSE(Planner::schedule({}, ScheduleAnchor::end, at(5 * hour), at(6 * hour), at(7 * hour)).latenessMs);
}

// What one phase should look like after scheduling. Empty projected times belong to a skipped
// phase, and an empty actual length to a phase that has not ended. The copy length has no empty
// state, because a phase that was not measured falls back to its plan.
struct Expected
{
    PhaseStatus status;
    std::optional<std::int64_t> projectedStart;
    std::optional<std::int64_t> projectedEnd;
    std::optional<std::int64_t> actualMs;
    std::int64_t copyMs;
};

// Compares the phases by position. The size check must come first and must be an ASSERT, since the
// loop indexes both lists; it leaves only this helper, and the calling test goes on with its
// remaining checks.
void expectPhases(const SmokeSchedule &s, const std::vector<Expected> &expected, const char *name)
{
    ASSERT_EQ(s.phases.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PhaseSchedule &p = s.phases[i];
        const Expected &e = expected[i];
        EXPECT_EQ(p.status, e.status) << name << " phase " << i;
        // Unwraps the optional time to plain milliseconds, so that it compares directly with the
        // numbers in the table and an empty time still matches an empty expectation.
        const auto ms = [](const std::optional<Timestamp> &t) { return t ? std::optional(t->milliseconds) : std::nullopt; };
        EXPECT_EQ(ms(p.projectedStartAt), e.projectedStart) << name << " phase " << i;
        EXPECT_EQ(ms(p.projectedEndAt), e.projectedEnd) << name << " phase " << i;
        EXPECT_EQ(p.actualMs, e.actualMs) << name << " phase " << i;
        EXPECT_EQ(p.copyMs, e.copyMs) << name << " phase " << i;
    }
}

TEST(SmokePlanner, walksTheCursorThroughPlannedStartedSkippedAndDonePhases)
{
    // Three phases of one hour each, planned from 0.
    const std::int64_t h = hour;
    // One situation of a smoke together with the whole schedule it should give. An empty active or
    // next means that the schedule names no such phase.
    struct Case
    {
        const char *name;
        std::vector<PlannerPhase> phases;
        std::optional<std::int64_t> finishedAt;
        std::int64_t now;
        std::vector<Expected> phasesExpected;
        std::optional<std::int64_t> lateness;
        std::optional<const char *> active;
        std::optional<const char *> next;
        std::int64_t projectedEnd;
    };
    // The cursor begins at the planned start. A started phase moves it to its real start and then
    // to its end: the next real start, the finish, or, while active, the later of its planned end
    // and now. In the second row the first phase runs 0 to 90 min, the third 90 to 150 and the
    // fourth 150 to 210. The plan ended at 240, so lateness is -30 min. In the first row nothing
    // has started, so the projection stays on the plan although now is already 5 h, and lateness
    // is empty.
    const Case cases[] = {
        {"planned: the plan as it stands, next is the first",
         {phase("a", h), phase("b", h), phase("c", h)}, std::nullopt, 5 * h,
         {{PhaseStatus::upcoming, 0, h, {}, h}, {PhaseStatus::upcoming, h, 2 * h, {}, h}, {PhaseStatus::upcoming, 2 * h, 3 * h, {}, h}},
         std::nullopt, std::nullopt, "a", 3 * h},
        {"first and third started: the second is skipped, the first ends where the third starts",
         {phase("a", h, 0), phase("b", h), phase("c", h, 90 * minute), phase("d", h)}, std::nullopt, 100 * minute,
         {{PhaseStatus::done, 0, 90 * minute, 90 * minute, 90 * minute}, {PhaseStatus::skipped, {}, {}, {}, h},
          {PhaseStatus::active, 90 * minute, 150 * minute, {}, h}, {PhaseStatus::upcoming, 150 * minute, 210 * minute, {}, h}},
         -30 * minute, "c", "d", 210 * minute},
        {"an overrun active phase ends at now and pushes every later phase",
         {phase("a", h, 0), phase("b", h), phase("c", h)}, std::nullopt, 150 * minute,
         {{PhaseStatus::active, 0, 150 * minute, {}, h}, {PhaseStatus::upcoming, 150 * minute, 210 * minute, {}, h},
          {PhaseStatus::upcoming, 210 * minute, 270 * minute, {}, h}},
         90 * minute, "a", "b", 270 * minute},
        {"a skipped phase leaves the cursor; later phases follow the active one",
         {phase("a", h), phase("b", h, 3 * h), phase("c", h)}, std::nullopt, 3 * h + minute,
         {{PhaseStatus::skipped, {}, {}, {}, h}, {PhaseStatus::active, 3 * h, 4 * h, {}, h}, {PhaseStatus::upcoming, 4 * h, 5 * h, {}, h}},
         2 * h, "b", "c", 5 * h},
        {"finished: the last started phase ends at the finish, the rest are skipped",
         {phase("a", h, 0), phase("b", h, 2 * h + 30'500), phase("c", h)}, 5 * h, 9 * h,
         {{PhaseStatus::done, 0, 2 * h + 30'500, 2 * h + 30'500, 2 * h + minute}, {PhaseStatus::done, 2 * h + 30'500, 5 * h, 3 * h - 30'500, 3 * h - minute},
          {PhaseStatus::skipped, {}, {}, {}, h}},
         2 * h, std::nullopt, std::nullopt, 5 * h},
        {"finished without any start still has a lateness",
         {phase("a", h), phase("b", h)}, 3 * h, 4 * h,
         {{PhaseStatus::skipped, {}, {}, {}, h}, {PhaseStatus::skipped, {}, {}, {}, h}},
         h, std::nullopt, std::nullopt, 3 * h},
        {"active last phase: nothing comes next",
         {phase("a", h, 0), phase("b", h, h)}, std::nullopt, h + minute,
         {{PhaseStatus::done, 0, h, h, h}, {PhaseStatus::active, h, 2 * h, {}, h}},
         0, "b", std::nullopt, 2 * h},
    };
    for (const Case &c : cases) {
        std::optional<Timestamp> finished;
        if (c.finishedAt)
            finished = at(*c.finishedAt);
        // Starting at 0 makes the planned end equal to the sum of the planned lengths, which is
        // the number lateness is measured against. The overrun row plans 180 min and projects 270,
        // hence 90 min late.
        const SmokeSchedule s = Planner::schedule(c.phases, ScheduleAnchor::start, at(0), finished, at(c.now));
        expectPhases(s, c.phasesExpected, c.name);
        EXPECT_EQ(s.latenessMs, c.lateness) << c.name;
        EXPECT_EQ(s.activePhaseId, c.active ? std::optional<QString>(QString::fromLatin1(*c.active)) : std::nullopt) << c.name;
        EXPECT_EQ(s.nextPhaseId, c.next ? std::optional<QString>(QString::fromLatin1(*c.next)) : std::nullopt) << c.name;
        EXPECT_EQ(s.projectedEndAt, at(c.projectedEnd)) << c.name;
        // The actual end repeats the finish that was passed in, and stays empty while the smoke is
        // unfinished.
        EXPECT_EQ(s.actualEndAt, finished) << c.name;
    }
}

TEST(SmokePlanner, schedulesCarryPlannedSpansAndTheFirstActualStart)
{
    // The 4 planned hours end at 10 h, so the plan starts at 6 h and the second phase spans 7 h to
    // 9 h. The real starts lie far from these on purpose: planned spans must come from the anchor
    // alone.
    const std::vector<PlannerPhase> phases{phase("a", hour), phase("b", 2 * hour, 30 * minute), phase("c", hour, 4 * hour)};
    const SmokeSchedule s = Planner::schedule(phases, ScheduleAnchor::end, at(10 * hour), std::nullopt, at(4 * hour));
    EXPECT_EQ(s.plannedStartAt, at(6 * hour));
    EXPECT_EQ(s.plannedMs, 4 * hour);
    EXPECT_EQ(s.phases[1].plannedStartAt, at(7 * hour));
    EXPECT_EQ(s.phases[1].plannedEndAt, at(9 * hour));
    EXPECT_EQ(s.phases[1].phaseId, QStringLiteral("b"));
    // The first phase was skipped, so the smoke's actual start is that of the second, at 30 min.
    // The second phase ends where the third starts, at 4 h, and the third is still running and has
    // no actual end.
    EXPECT_EQ(s.actualStartAt, at(30 * minute));
    EXPECT_EQ(s.phases[1].actualEndAt, at(4 * hour));
    EXPECT_FALSE(s.phases[2].actualEndAt);
}

TEST(SmokePlanner, roundsCopiesToMinutesWithinTheLimits)
{
    const struct { std::int64_t actualMs; std::int64_t copyMs; } cases[] = {
        {45'000, 3 * hour},                      // too short to measure: keeps the plan
        {90 * minute + 30'000, 91 * minute},     // halves round away from zero
        {90 * minute + 29'999, 90 * minute},
        {80 * hour, 72 * hour},
        {std::numeric_limits<std::int64_t>::max() / 2, 72 * hour},
    };
    for (const auto &c : cases) {
        // The first phase ends where the second one starts, so the second start is the measured
        // length of the first. The 3-hour plan differs from every measured row, which makes a
        // fallback to the plan visible.
        const std::vector<PlannerPhase> phases{phase("a", 3 * hour, 0), phase("b", hour, c.actualMs)};
        const SmokeSchedule s = Planner::schedule(phases, ScheduleAnchor::start, at(0), std::nullopt, at(c.actualMs));
        EXPECT_EQ(s.phases[0].copyMs, c.copyMs) << c.actualMs;
        // The copy durations must repeat the lengths held in the schedule, in phase order, without
        // measuring again.
        EXPECT_EQ(Planner::copyDurations(s).front(), c.copyMs) << c.actualMs;
    }
}

// Phases are checked in order, each for both a start too far ahead and a start before the previous
// one, and the first phase that fails is reported. The finish is looked at after all starts, and
// the total span last.
TEST(SmokePlanner, findsTheFirstProblemOfEnteredTimesInOrder)
{
    using Problem = Planner::ActualTimeProblem;
    const std::int64_t now = 100 * hour;
    const std::int64_t week = Planner::maxSmokeSpanMs;
    struct Case
    {
        const char *name;
        // One entry per phase, with empty for a phase not started. The index in a reported problem
        // counts the empty entries too.
        std::vector<std::optional<std::int64_t>> starts;
        std::optional<std::int64_t> finishedAt;
        std::optional<Problem> expected;
    };
    // A time may lie up to 5 minutes ahead of now. A start is compared with the last phase that
    // has one: with starts at -1 h, none and -2 h from now, the phase at index 2 is out of order.
    // A future time without an index means the finish. The span runs from the first start, not the
    // latest, so a second phase begun an hour ago does not shorten it.
    const Case cases[] = {
        {"nothing entered", {std::nullopt, std::nullopt}, std::nullopt, std::nullopt},
        {"a start five minutes ahead passes", {now + 5 * minute}, std::nullopt, std::nullopt},
        {"a start five minutes and 1 ms ahead", {std::nullopt, now + 5 * minute + 1}, std::nullopt, Problem::inFuture(1)},
        {"equal starts are in order", {now - hour, now - hour}, std::nullopt, std::nullopt},
        {"a start before the previous start", {now - hour, std::nullopt, now - 2 * hour}, std::nullopt, Problem::outOfOrder(2)},
        {"the first bad phase decides", {now - hour, now - 2 * hour, now + hour}, std::nullopt, Problem::outOfOrder(1)},
        {"a future start before an out-of-order one", {now + hour, now - hour}, std::nullopt, Problem::inFuture(0)},
        {"finish in the future", {now - hour}, now + 5 * minute + 1, Problem::inFuture(std::nullopt)},
        {"finish equal to the last start", {now - 2 * hour, now - hour}, now - hour, std::nullopt},
        {"finish before the last start", {now - 2 * hour, now - hour}, now - hour - 1, Problem::finishBeforeLastStart()},
        {"a week exactly", {now - week}, now, std::nullopt},
        {"a week and 1 ms", {now - week - 1, now - hour}, now, Problem::spanTooLong()},
        {"finish without any start", {std::nullopt}, now, std::nullopt},
        {"out of order wins over a bad finish", {now - hour, now - 2 * hour}, now + hour, Problem::outOfOrder(1)},
    };
    for (const Case &c : cases) {
        std::vector<PlannerPhase> phases;
        for (const std::optional<std::int64_t> &start : c.starts)
            phases.push_back(phase("p", hour, start));
        std::optional<Timestamp> finished;
        if (c.finishedAt)
            finished = at(*c.finishedAt);
        EXPECT_EQ(Planner::actualTimeProblem(phases, finished, at(now)), c.expected) << c.name;
    }
}

TEST(SmokePlanner, tellsTheSmokeStatusFromStartsAndFinish)
{
    // One start in any phase makes the smoke active, even when the first phase was skipped. A
    // finish decides before the starts do, so the last line is done although no phase ever began.
    EXPECT_EQ(Planner::status({phase("a", hour)}, std::nullopt), SmokeStatus::planned);
    EXPECT_EQ(Planner::status({phase("a", hour), phase("b", hour, 0)}, std::nullopt), SmokeStatus::active);
    EXPECT_EQ(Planner::status({phase("a", hour)}, at(0)), SmokeStatus::done);
}

// Reduces phase inputs to kind and planned length for comparison. On the way it checks that they
// carry no id and no start time: they describe new phases, and must not point back at the smoke or
// cook they were made from. These are EXPECT checks because ASSERT cannot be used in a function
// that returns a value.
std::vector<std::pair<PhaseKind, std::int64_t>> plan(const std::vector<PhaseInput> &inputs)
{
    std::vector<std::pair<PhaseKind, std::int64_t>> result;
    for (const PhaseInput &input : inputs) {
        EXPECT_FALSE(input.id);
        EXPECT_FALSE(input.startedAt);
        result.emplace_back(input.kind, input.plannedMs);
    }
    return result;
}

TEST(SmokePlanner, measuresPhasesBetweenTheMarksOfACook)
{
    const JournalCatalog &catalog = JournalCatalog::builtIn();
    // Reads the default length from the same catalog that is passed to the planner, so a change to
    // the built-in defaults does not break the rows that fall back to them.
    const auto preset = [&](PhaseKind kind) { return PhaseKindPreset::preset(kind, catalog.phaseKinds).defaultMs; };
    using P = std::vector<std::pair<PhaseKind, std::int64_t>>;
    struct Case
    {
        const char *name;
        std::vector<Planner::CookMark> marks;
        std::optional<std::int64_t> end;
        P expected;
    };
    // The cook starts at 0, and each phase runs between two marks. With the earliest onto-smoker
    // mark at 30.5 min, preheat rounds to 31 min, and smoke up to the wrap at 5 h is 4 h 29.5 min,
    // rounded to 4 h 30 min. Both halves go up, so the two add to a minute more than the 5 h they
    // cover. Rest runs from the pull at 8 h to the serving at 9 h and ignores the later end of the
    // cook. Where a mark is missing or the span is under a minute, the catalog default is used.
    const Case cases[] = {
        {"only served: the three-phase fallback with the cook's length", {{MarkKind::served, at(9 * hour)}}, 10 * hour,
         {{PhaseKind::preheat, preset(PhaseKind::preheat)}, {PhaseKind::smoke, 10 * hour}, {PhaseKind::rest, preset(PhaseKind::rest)}}},
        {"no marks and no end", {}, std::nullopt,
         {{PhaseKind::preheat, preset(PhaseKind::preheat)}, {PhaseKind::smoke, preset(PhaseKind::smoke)}, {PhaseKind::rest, preset(PhaseKind::rest)}}},
        {"every mark, the earliest of each kind", {{MarkKind::onSmoker, at(40 * minute)}, {MarkKind::onSmoker, at(30 * minute + 30'000)},
                                                   {MarkKind::wrapped, at(5 * hour)}, {MarkKind::pulled, at(8 * hour)},
                                                   {MarkKind::served, at(9 * hour)}}, 10 * hour,
         {{PhaseKind::preheat, 31 * minute}, {PhaseKind::smoke, 5 * hour - 30 * minute}, {PhaseKind::tenderize, 3 * hour}, {PhaseKind::rest, hour}}},
        {"no wrap: smoke runs to the pull and there is no tenderize phase", {{MarkKind::onSmoker, at(hour)}, {MarkKind::pulled, at(7 * hour)}},
         std::nullopt, {{PhaseKind::preheat, hour}, {PhaseKind::smoke, 6 * hour}, {PhaseKind::rest, preset(PhaseKind::rest)}}},
        {"a span under a minute is not measured", {{MarkKind::onSmoker, at(59'999)}, {MarkKind::pulled, at(5 * hour)}}, std::nullopt,
         {{PhaseKind::preheat, preset(PhaseKind::preheat)}, {PhaseKind::smoke, 5 * hour - minute}, {PhaseKind::rest, preset(PhaseKind::rest)}}},
        {"a span longer than three days is held at 72 hours", {{MarkKind::onSmoker, at(hour)}, {MarkKind::pulled, at(100 * hour)}}, std::nullopt,
         {{PhaseKind::preheat, hour}, {PhaseKind::smoke, 72 * hour}, {PhaseKind::rest, preset(PhaseKind::rest)}}},
    };
    for (const Case &c : cases) {
        std::optional<Timestamp> end;
        if (c.end)
            end = at(*c.end);
        const std::vector<PhaseInput> inputs = Planner::phasesFromCook(at(0), end, c.marks, catalog);
        EXPECT_EQ(plan(inputs), c.expected) << c.name;
        // The names come from the catalog's labels, in the three-phase fallback as well as in
        // measured plans.
        for (const PhaseInput &input : inputs)
            EXPECT_EQ(input.name, PhaseKindPreset::preset(input.kind, catalog.phaseKinds).label) << c.name;
    }
}

TEST(SmokePlanner, copiesPhasesWithTheirMeasuredDurations)
{
    const std::vector<PlannerPhase> phases{phase("a", hour, 0, PhaseKind::preheat), phase("b", 5 * hour, 30 * 1000, PhaseKind::custom),
                                           phase("c", hour)};
    // The finish at 20 min ends the second phase, which began at 30 s: 19.5 min, copied as 20. The
    // third never started, so the finish turns it into a skipped phase.
    const SmokeSchedule s = Planner::schedule(phases, ScheduleAnchor::start, at(0), at(20 * minute), at(hour));
    const std::vector<PhaseInput> inputs = Planner::copyInputs(phases, s);
    // 30 s of preheat is too short to copy, so the plan stays; the custom phase took 19.5
    // minutes; the skipped one keeps its plan.
    EXPECT_EQ(plan(inputs), (std::vector<std::pair<PhaseKind, std::int64_t>>{
                                {PhaseKind::preheat, hour}, {PhaseKind::custom, 20 * minute}, {PhaseKind::smoke, hour}}));
    EXPECT_EQ(inputs[1].name, QStringLiteral("b"));
    // The shorter list decides.
    EXPECT_EQ(Planner::copyInputs({phases[0]}, s).size(), 1u);
    // Puts a length of 10 ms into the schedule by hand, which shows that making the inputs raises
    // it to the minimum again and does not rely on the schedule having done so.
    SmokeSchedule odd = s;
    odd.phases[2].copyMs = 10;
    EXPECT_EQ(Planner::copyInputs(phases, odd)[2].plannedMs, Planner::minPhaseMs);
}

TEST(SmokePlanner, clampsAndRoundsDurations)
{
    // Clamping keeps a length between one minute and 72 hours and leaves values inside that range
    // as they are.
    EXPECT_EQ(Planner::clampedDuration(0), 60'000);
    EXPECT_EQ(Planner::clampedDuration(100 * hour), 72 * hour);
    EXPECT_EQ(Planner::clampedDuration(2 * hour), 2 * hour);
    // Rounding gives 0 for anything under a full minute, although 59,999 ms is nearest to one;
    // callers can take 0 as not measured. From a minute up, halves go up: 90,000 ms is 2 min and
    // 89,999 is 1. The largest value must reach the 72-hour limit without overflowing when it is
    // rounded.
    EXPECT_EQ(Planner::roundedDuration(59'999), 0);
    EXPECT_EQ(Planner::roundedDuration(90'000), 2 * minute);
    EXPECT_EQ(Planner::roundedDuration(89'999), minute);
    EXPECT_EQ(Planner::roundedDuration(std::numeric_limits<std::int64_t>::max()), 72 * hour);
    const std::vector<PhaseInput> inputs{{std::nullopt, PhaseKind::smoke, std::nullopt, hour, std::nullopt}};
    // The 10 ms length is raised to one minute before it is stored. An index equal to the size, or
    // a negative one, returns the list unchanged.
    EXPECT_EQ(Planner::settingDuration(10, 0, inputs)[0].plannedMs, minute);
    EXPECT_EQ(Planner::settingDuration(10, 1, inputs), inputs);
    EXPECT_EQ(Planner::settingDuration(10, -1, inputs), inputs);
}

TEST(SmokePlanner, roundsDeviationsToFiveMinutes)
{
    // Up to 300,000 ms either way gives 0, and past that the nearest multiple of five minutes,
    // with halves away from zero: 450,000 / 300,000 = 1.5 gives 10 min, and the negative value
    // mirrors it. The smallest 64-bit value has no positive counterpart, so its sign cannot simply
    // be flipped. Division there cuts toward zero and leaves more than half a step, hence the
    // extra -1 in the expected number.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {0, 0}, {300'000, 0}, {-300'000, 0}, {300'001, 5}, {449'999, 5}, {450'000, 10}, {-450'000, -10}, {65 * minute, 65},
        {std::numeric_limits<std::int64_t>::min(), (std::numeric_limits<std::int64_t>::min() / 300'000 - 1) * 5},
    };
    for (const auto &[ms, minutes] : cases)
        EXPECT_EQ(Planner::roundedDeviationMinutes(ms), minutes) << ms;
}

TEST(SmokePlanner, survivesTimesAtTheEndsOfTheRange)
{
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    // Two planned lengths of the maximum cannot be added in 64 bits, so the total must stop at the
    // maximum. The first phase starts at the smallest value, which puts its distance to now out of
    // range as well.
    const std::vector<PlannerPhase> phases{phase("a", max, std::numeric_limits<std::int64_t>::min()), phase("b", max)};
    const SmokeSchedule s = Planner::schedule(phases, ScheduleAnchor::end, at(max), std::nullopt, at(max));
    EXPECT_EQ(s.plannedMs, max);
    EXPECT_EQ(s.phases[1].status, PhaseStatus::upcoming);
    // The span from the smallest to the largest time does not fit in 64 bits either. If it wrapped
    // to a small or negative number the check would pass, so some problem has to be reported.
    EXPECT_TRUE(Planner::actualTimeProblem(phases, at(max), at(max)).has_value());
    // This sum does fit: the smallest value plus the largest is -1.
    EXPECT_EQ(phases[0].plannedEnd(), at(std::numeric_limits<std::int64_t>::min() + max));
}

TEST(PlannerPhase, comesFromAWirePhaseAndHashesByValue)
{
    // The 3 in the wire phase has no counterpart in the planner's phase; the other values carry
    // over unchanged.
    const SmokePhase wire{QStringLiteral("p1"), 3, PhaseKind::rest, QStringLiteral("Rest"), hour, at(5)};
    const PlannerPhase p = PlannerPhase::from(wire);
    EXPECT_EQ(p, (PlannerPhase{QStringLiteral("p1"), PhaseKind::rest, QStringLiteral("Rest"), hour, at(5)}));
    EXPECT_EQ(p.plannedEnd(), at(hour + 5));
    PlannerPhase unstarted = p;
    unstarted.startedAt.reset();
    // The planned end is the actual start plus the planned length, 5 ms + 1 h here, so it is empty
    // as soon as the start is removed. The hash changes with the start as well.
    EXPECT_FALSE(unstarted.plannedEnd());
    EXPECT_NE(qHash(p), qHash(unstarted));
    EXPECT_EQ(qHash(p), qHash(PlannerPhase::from(wire)));
}

} // namespace smoke_planner_test
