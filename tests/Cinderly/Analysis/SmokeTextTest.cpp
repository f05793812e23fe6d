/*
 * Checks the sentences told about a smoke and the facts drawn from one that is done. The cases
 * start from one late smoke, and the current time, zone and locale are passed in, so no result
 * hangs on the machine's clock. textAt works out a schedule for that smoke and bundles smoke,
 * schedule, moment and time text into the SmokeText that is asked for its lines. The done facts
 * take the same smoke with a schedule and, where there is one, a cook with readings, marks and
 * stalls. Expected clock times come from clockTime itself, so what is checked is the moment chosen
 * and the words around it.
 */
#include "Cinderly/Analysis/DoneFacts.h"
#include "Cinderly/Analysis/SmokeText.h"

#include "AnalysisFixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

using analysis_test::noon;

// Smoking for an hour from 12:12, twelve minutes after the plan, then an hour of rest.
Smoke lateSmoke()
{
    // The plan is smoking from 12:00 to 1:00 and rest from 1:00 to 2:00. With the start at 12:12
    // the expected times move to 1:12 and 2:12. The rest has no start, so smoking is the active
    // phase.
    return analysis_test::smoke(u"s"_s, noon,
                                {analysis_test::phase(u"smk"_s, PhaseKind::smoke, 1h, noon + 12min),
                                 analysis_test::phase(u"rst"_s, PhaseKind::rest, 1h)});
}

SmokeText textAt(const Smoke &smoke, Date now, std::optional<Date> scheduledAt = std::nullopt)
{
    // The schedule may be worked out for an earlier moment than the one the text is asked about.
    // Without scheduledAt both use now.
    return SmokeText{smoke, SmokeSchedule::forSmoke(smoke, scheduledAt.value_or(now)), now,
                     SmokeTimeText::forSmoke(smoke, QTimeZone::utc(), QLocale(u"en_US"_s))};
}

TEST(SmokeText, LatenessIsToldInStepsOfFiveMinutes)
{
    SmokeText text = textAt(lateSmoke(), noon + 30min);
    struct Row { std::optional<double> seconds; std::optional<QString> words; };
    // Up to and including 300 s is on schedule. Past that, minutes go to the nearest five: 300.001
    // s gives 5, 450 s is 7.5 min and gives 10, 720 s is 12 min and gives 10. Without a lateness
    // there is no text at all, not "on schedule".
    const Row rows[] = {{std::nullopt, std::nullopt}, {300, u"on schedule"_s}, {300.001, u"5 min behind"_s},
                        {-450, u"10 min ahead"_s}, {720, u"10 min behind"_s}, {120, u"on schedule"_s},
                        {-3 * 3600 - 600, u"3 h 10 min ahead"_s}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.seconds.value_or(-1));
        // Overwriting the lateness tests exact seconds without building a smoke that is late by
        // that much.
        text.schedule.lateness = row.seconds;
        EXPECT_EQ(text.behindAheadText(), row.words);
    }
}

TEST(SmokeText, ARunningSmokeNamesItsNextPhaseAndWhenToServe)
{
    const SmokeText text = textAt(lateSmoke(), noon + 30min);
    const QString twelveToOne = text.text.clockTime(noon + 1h + 12min);
    EXPECT_EQ(text.phaseLine(false), u"Rest at "_s + twelveToOne);
    EXPECT_EQ(text.phaseLine(true), u"Rest at "_s + twelveToOne + u", in 42 min"_s);
    // Serving is the end of the last phase: 12:12 plus an hour of smoking and an hour of rest is
    // 2:12. The 12 minutes of delay read as 10 because of the steps of five.
    EXPECT_EQ(text.serveText(), u"Serve about "_s + text.text.clockTime(noon + 2h + 12min) + u", 10 min behind"_s);
    // In seconds, from 12:30 to 1:12. Once that end has passed the value stays at 0 and does not
    // turn negative.
    EXPECT_EQ(text.activePhaseRemaining(), 42 * 60);
    // Later than the schedule knows: the active phase's end has passed.
    EXPECT_EQ(textAt(lateSmoke(), noon + 1h + 12min + 10s, noon + 30min).activePhaseRemaining(), 0);
}

TEST(SmokeText, APlannedSmokeHasNoPhaseLineOrServeLine)
{
    Smoke planned = lateSmoke();
    // Smoking is the one phase with a start, so clearing it leaves a smoke that has not begun.
    planned.phases[0].startedAt.reset();
    const SmokeText text = textAt(planned, noon - 1h);
    EXPECT_EQ(text.phaseLine(true), std::nullopt);
    EXPECT_EQ(text.serveText(), std::nullopt);
    EXPECT_EQ(text.activePhaseRemaining(), std::nullopt);
}

TEST(SmokeText, TheNotesSnippetIsAShortFirstSentence)
{
    struct Row { QString notes; std::optional<QString> snippet; };
    // A snippet ends at the first full stop or line break, loses the blank space in front and gets
    // a small first letter, while the rest keeps its case. Forty-eight characters fit; forty-nine
    // give no snippet, not a shortened one. A sentence with nothing before its full stop gives
    // none either.
    const Row rows[] = {
        {u"Trimmed fat cap. Then rubbed."_s, u"trimmed fat cap"_s},
        {QString(49, u'x'), std::nullopt},
        {QString(48, u'X'), u"x"_s + QString(47, u'X')},
        {u"\n\n  Injected overnight\nRubbed"_s, u"injected overnight"_s},
        {u"..."_s, std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(qPrintable(row.notes));
        Smoke smoke = lateSmoke();
        smoke.notes = row.notes;
        EXPECT_EQ(smokeNotesSnippet(smoke), row.snippet);
    }
}

TEST(SmokeText, TheFoodLineNamesTheFirstFoodWithItsWeight)
{
    Smoke smoke = lateSmoke();
    EXPECT_EQ(smokeFoodLine(smoke), std::nullopt);
    // The first food is named and the ham left out. Without a weight the food opens the line and
    // takes a capital; with one, the number opens it and "brisket" stays small.
    smoke.foods = {FoodItem{.id = u"f"_s, .foodType = u"brisket"_s}, FoodItem{.id = u"g"_s, .foodType = u"ham"_s}};
    EXPECT_EQ(smokeFoodLine(smoke), u"Brisket"_s);
    smoke.foods.front().weight = 12.5;
    smoke.foods.front().weightUnit = WeightUnit::kg;
    EXPECT_EQ(smokeFoodLine(smoke), u"12.5 kg brisket"_s);
}

TEST(DoneFacts, WrapAndPullCountOnlyWithAReadingWithinTenMinutes)
{
    // The rest phase has no start here, so it cannot supply a pull temperature when the pulled
    // mark lies too far from a reading.
    const Smoke smoke = lateSmoke();
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(smoke, noon + 3h);
    for (const auto &[away, counts] : {std::pair{599s, true}, std::pair{600s, false}}) {
        SCOPED_TRACE(away.count());
        // One reading at 1:00, with the wrap after it and the pull before it, so distance is
        // tested in both directions. 599 s counts and 600 s does not: exactly ten minutes is
        // already too far.
        Cook cook = analysis_test::cook(u"c"_s, noon, {analysis_test::reading(noon + 1h, 225, {170})});
        cook.marks = {Mark{.id = u"w"_s, .time = noon + 1h + away, .kind = u"wrapped"_s},
                      Mark{.id = u"p"_s, .time = noon + 1h - away, .kind = u"pulled"_s}};
        const DoneFacts facts = DoneFacts::fromSmoke(smoke, schedule, &cook);
        EXPECT_EQ(facts.wrapTime.has_value(), counts);
        EXPECT_EQ(facts.wrappedAt.has_value(), counts);
        EXPECT_EQ(facts.pulledAt.has_value(), counts);
    }
}

TEST(DoneFacts, OnlyTheFirstStallOfTheFirstProbeCountsAndPhasesStandInForMarks)
{
    Smoke smoke = lateSmoke();
    // Rest from 1:12 to the finish at 2:00 gives the 48 minutes expected below.
    smoke.phases[1].startedAt = noon + 1h + 12min;
    smoke.finishedAt = noon + 2h;
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(smoke, noon + 3h);
    Cook cook = analysis_test::cook(u"c"_s, noon, {analysis_test::reading(noon + 1h + 12min, 225, {203})});
    // The first stall belongs to another probe. The first one of probe 0 has no end, so no stall
    // is reported, and the finished one after it is not taken in its place.
    cook.stalls = {Stall{.probeIndex = 1, .startedAt = noon, .endedAt = noon + 1h},
                   Stall{.probeIndex = 0, .startedAt = noon + 10min},
                   Stall{.probeIndex = 0, .startedAt = noon + 20min, .endedAt = noon + 50min}};
    const DoneFacts facts = DoneFacts::fromSmoke(smoke, schedule, &cook);
    EXPECT_FALSE(facts.stall);
    // No pulled mark: the rest phase's start is the pull.
    EXPECT_EQ(facts.pulledAt, 203);
    EXPECT_FALSE(facts.wrapTime);
    EXPECT_EQ(facts.rested, 48 * 60);
    // The interval spans the readings, not the time since noon, so a single reading gives it equal
    // ends.
    EXPECT_EQ(facts.recorded, (DateInterval{noon + 1h + 12min, noon + 1h + 12min}));
    // Without a cook only the rest is known.
    EXPECT_EQ(DoneFacts::fromSmoke(smoke, schedule, nullptr), (DoneFacts{.rested = 48 * 60.0}));
}

TEST(SmokeText, EnteredPhaseTimesMayRunFiveMinutesAheadAndSpanAWeek)
{
    const Date now = noon;
    const auto phases = [](std::optional<Date> first, std::optional<Date> second) {
        return QList<SmokePhase>{analysis_test::phase(u"a"_s, PhaseKind::smoke, 1h, first, u"Smoke"_s),
                                 analysis_test::phase(u"b"_s, PhaseKind::rest, 1h, second, u"Rest"_s)};
    };
    struct Row { const char *name; QList<SmokePhase> phases; std::optional<Date> finish; std::optional<QString> problem; };
    // The limits themselves pass: five minutes ahead and 168 h, which is seven days. Equal starts
    // count as in order. A finish 90 minutes ago fails because the last phase started 60 minutes
    // ago. One problem is told at a time, and a phase in the future comes before a finish in the
    // future.
    const Row rows[] = {
        {"five minutes ahead", phases(now + 5min, std::nullopt), std::nullopt, std::nullopt},
        {"a millisecond more", phases(now + 5min + 1ms, std::nullopt), std::nullopt, u"Smoke starts in the future."_s},
        {"out of order", phases(now - 1h, now - 2h), std::nullopt,
         u"Rest starts before the phase ahead of it. Phase times must follow the phases in order."_s},
        {"equal starts pass", phases(now - 1h, now - 1h), now, std::nullopt},
        {"finish ahead", phases(now - 1h, std::nullopt), now + 6min, u"The finish is in the future."_s},
        {"finish before the last start", phases(now - 2h, now - 1h), now - 90min, u"The finish is before the last phase starts."_s},
        {"exactly seven days", phases(now - 168h, std::nullopt), now, std::nullopt},
        {"a millisecond over seven days", phases(now - 168h - 1ms, std::nullopt), now, u"A smoke can span at most 7 days."_s},
        {"a phase ahead wins over a finish ahead", phases(now + 1h, std::nullopt), now + 2h, u"Smoke starts in the future."_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(phaseTimesProblem(row.phases, row.finish, now), row.problem);
    }
}

TEST(SmokeText, TheSpokenScheduleDescribesEveryPhase)
{
    const Smoke smoke = lateSmoke();
    const SmokeText text = textAt(smoke, noon + 30min);
    // Planned times are spoken, so smoking begins at noon although it really started at 12:12. The
    // states follow the real course. A full stop joins the phases and none follows the last.
    EXPECT_EQ(spokenSchedule(smoke, text.schedule, text.text),
              u"Smoke, planned "_s + text.text.clockTime(noon) + u" to "_s + text.text.clockTime(noon + 1h) + u", 1 hour, active. Rest, planned "_s
                  + text.text.clockTime(noon + 1h) + u" to "_s + text.text.clockTime(noon + 2h) + u", 1 hour, upcoming"_s);
}

} // namespace

} // namespace cinderly
