/*
 * Checks the arithmetic that turns a past smoke into a plan for serving it again. A source smoke
 * from servedAt goes into a ServePlan with the planning zone, which yields phases, durations, a
 * suggested serve time and a draft. PlanAnswer::make is checked separately: it turns phases and an
 * anchor into lanes and the words on display. Instants are built in UTC from fixed dates so that
 * expected values can be worked out by hand, and New York supplies the zone differences.
 */
#include "Cinderly/ServePlanning/PlanAnswer.h"
#include "Cinderly/ServePlanning/ServePlan.h"
#include "Cinderly/ServePlanning/ZonedTime.h"

#include "Cinderly/Analysis/SmokeTimeText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace serveplantest {
namespace {

using cinderly::Date;
using cinderly::millisecondsSince1970;
using cinderly::PhaseKind;
using cinderly::ScheduleAnchor;
using cinderly::ServePlan;
using cinderly::Smoke;
using cinderly::SmokePhase;

const QTimeZone utc = QTimeZone::utc();
const QTimeZone newYork("America/New_York");

Date utcAt(QDate day, int hour, int minute)
{
    return Date(std::chrono::milliseconds(QDateTime(day, QTime(hour, minute), utc).toMSecsSinceEpoch()));
}

// The plan ends at the served time on 1 March, its single one-hour phase has no start, and
// copyPlan stays empty. Each test then sets just the start, finish or copy plan that its case
// needs.
Smoke servedAt(QTime served)
{
    Smoke smoke;
    smoke.id = u"S1"_s;
    smoke.title = u"Brisket"_s;
    smoke.timeZoneID = u"UTC"_s;
    smoke.anchor = ScheduleAnchor::end;
    smoke.anchorAt = utcAt(QDate(2026, 3, 1), served.hour(), served.minute());
    smoke.phases = {SmokePhase{u"p1"_s, PhaseKind::smoke, u"Smoke"_s, 3600, std::nullopt}};
    smoke.isLoaded = true;
    return smoke;
}

TEST(ZonedTime, TimesTheClocksSkipOrRepeatFollowTheDayBefore)
{
    EXPECT_EQ(cinderly::zonedInstant(QDate(2026, 7, 1), QTime(18, 0), newYork), utcAt(QDate(2026, 7, 1), 22, 0));
    // At 2:00 the clocks jump to 3:00. Reading 2:30 with the winter offset, five hours behind UTC,
    // gives 7:30 UTC, which New York shows as 3:30.
    EXPECT_EQ(cinderly::zonedInstant(QDate(2026, 3, 8), QTime(2, 30), newYork), utcAt(QDate(2026, 3, 8), 7, 30))
        << "skipped 2:30 reads as 3:30 daylight time";
    // Both 1:30s exist, at 5:30 UTC and at 6:30 UTC. The offset in force before the change, four
    // hours, picks the earlier.
    EXPECT_EQ(cinderly::zonedInstant(QDate(2026, 11, 1), QTime(1, 30), newYork), utcAt(QDate(2026, 11, 1), 5, 30))
        << "the first of the two 1:30s";
    const cinderly::WallTime shown = cinderly::wallTime(utcAt(QDate(2026, 7, 1), 3, 59), newYork);
    EXPECT_EQ(shown, (cinderly::WallTime{QDate(2026, 6, 30), QTime(23, 59)}));
}

TEST(ServePlan, TheCopyPlanOrFourDefaultPhasesMakeThePlan)
{
    // The source's own one-hour phase does not become the plan: with copyPlan empty the four
    // defaults are used, 45000 s or 12 h 30 min.
    ServePlan plan{servedAt(QTime(18, 0)), utc};
    const QList<SmokePhase> defaults = plan.phases();
    ASSERT_EQ(defaults.size(), 4);
    EXPECT_EQ(plan.totalDuration(), 45000);
    for (const SmokePhase &phase : defaults) {
        EXPECT_TRUE(phase.id.startsWith(u"new_"_s));
        EXPECT_EQ(phase.id.size(), 16);
    }
    // The default ids are made anew on each call, so code that needs stable ids has to keep one
    // result.
    EXPECT_NE(plan.phases().front().id, defaults.front().id) << "fresh ids every time";

    plan.source.copyPlan = {SmokePhase{u"c1"_s, PhaseKind::smoke, u"Low"_s, 7200, std::nullopt}};
    EXPECT_EQ(plan.phases(), plan.source.copyPlan);
    EXPECT_EQ(plan.totalDuration(), 7200);
}

TEST(ServePlan, TookAndLastServedComeFromTheRunElseFromThePlan)
{
    const Date now = utcAt(QDate(2026, 3, 10), 12, 0);
    Smoke ran = servedAt(QTime(18, 0));
    // From 9:00 to 19:20 is 10 h 20 min, or 37200 s. The real finish also wins over the 18:00
    // anchor.
    ran.phases.front().startedAt = utcAt(QDate(2026, 3, 1), 9, 0);
    ran.finishedAt = utcAt(QDate(2026, 3, 1), 19, 20);
    EXPECT_EQ((ServePlan{ran, utc}.tookDuration(now)), 37200);
    EXPECT_EQ((ServePlan{ran, utc}.lastServedAt(now)), *ran.finishedAt);

    const Smoke planned = servedAt(QTime(18, 0));
    // Nothing ran, so the duration is that of the plan to be made, here the defaults, and not the
    // source's one hour.
    EXPECT_EQ((ServePlan{planned, utc}.tookDuration(now)), 45000);
    EXPECT_EQ((ServePlan{planned, utc}.lastServedAt(now)), planned.anchorAt);
    // Anchored at its start, the smoke was served once its own phases were over: 18:00 plus 3600
    // s. The default durations do not enter here.
    Smoke fromStart = planned;
    fromStart.anchor = ScheduleAnchor::start;
    EXPECT_EQ((ServePlan{fromStart, utc}.lastServedAt(now)), planned.anchorAt + 1h);
}

TEST(ServePlan, SuggestsTomorrowAtTheLastServesClockTimeToTheNearestQuarterHour)
{
    const Date now = utcAt(QDate(2026, 3, 10), 12, 0);
    // The turning point lies at seven and a half minutes, so 18:07 goes down and 18:08 goes up.
    // 23:55 rounds past midnight, and the date has to move with it, from the 11th to the 12th.
    const struct
    {
        QTime served;
        QTime suggested;
    } cases[] = {{QTime(18, 7), QTime(18, 0)}, {QTime(18, 8), QTime(18, 15)}, {QTime(23, 55), QTime(0, 0)}};
    for (const auto &c : cases) {
        const Date suggested = ServePlan{servedAt(c.served), utc}.suggestedServeAt(now);
        const QDate day = c.suggested == QTime(0, 0) ? QDate(2026, 3, 12) : QDate(2026, 3, 11);
        EXPECT_EQ(suggested, utcAt(day, c.suggested.hour(), c.suggested.minute())) << c.served.toString().toStdString();
    }

    Smoke elsewhere = servedAt(QTime(18, 0));
    elsewhere.timeZoneID = u"America/New_York"_s;
    EXPECT_EQ((ServePlan{elsewhere, utc}.suggestedServeAt(now)), utcAt(QDate(2026, 3, 11), 13, 0))
        << "18:00 UTC was 13:00 in New York, and 13:00 is placed in the planning zone";
    // An id that names no zone falls back to the system's zone. The expected value goes through
    // that zone too, and just the clock times are compared, because rounding may move the day.
    Smoke unknown = servedAt(QTime(18, 0));
    unknown.timeZoneID = u"Not/AZone"_s;
    const cinderly::WallTime local = cinderly::wallTime(unknown.anchorAt, QTimeZone::systemTimeZone());
    EXPECT_EQ(cinderly::wallTime(ServePlan{unknown, utc}.suggestedServeAt(now), utc).time,
              cinderly::wallTime(cinderly::nearestQuarterHour(cinderly::zonedInstant(QDate(2026, 3, 11), local.time, utc)), utc).time);
}

TEST(ServePlan, TheDurationsSourceSaysWhatTheySayAndTheSmokerRowTakesTheFirstSmokerByPosition)
{
    Smoke smoke = servedAt(QTime(18, 0));
    EXPECT_EQ((ServePlan{smoke, utc}.durationSource()), u"The durations Brisket planned"_s);
    smoke.phases.front().startedAt = smoke.anchorAt - 1h;
    EXPECT_EQ((ServePlan{smoke, utc}.durationSource()), u"The times Brisket took"_s);
    // The phase still has its start, but a smoke that is not loaded is described by its plan.
    smoke.isLoaded = false;
    EXPECT_EQ((ServePlan{smoke, utc}.durationSource()), u"The durations Brisket planned"_s);
    smoke.phases.clear();
    // The positions are 2, 1 and 0, against the order of the list. The probe would come first but
    // is a sensor, so the row takes Right; with the probe alone there is no row.
    cinderly::SmokeDevice left{u"d1"_s, 2, u"smoker"_s, u"Left"_s, {}, u"A"_s, u"cook-1"_s};
    cinderly::SmokeDevice right{u"d2"_s, 1, u"smoker"_s, u"Right"_s, {}, std::nullopt};
    cinderly::SmokeDevice probe{u"d3"_s, 0, u"sensor"_s, u"Probe"_s, {}, u"B"_s};
    smoke.devices = {left, right, probe};
    EXPECT_EQ((ServePlan{smoke, utc}.durationSource()), u"From what Brisket recorded"_s);
    EXPECT_EQ((ServePlan{smoke, utc}.smokerRow()), (std::pair{u"Right"_s, u"Records with the smoke"_s}));
    smoke.devices = {probe};
    EXPECT_FALSE((ServePlan{smoke, utc}.smokerRow()));

    // The draft copies the foods and the copy plan under new ids. Reminders start at all although
    // the source has them off, and the zone is the planning zone, not the source's.
    smoke.devices = {left, right, probe};
    smoke.foods = {cinderly::FoodItem{.id = u"f1"_s, .foodType = u"brisket"_s, .label = u"Packer"_s}};
    smoke.reminders = cinderly::SmokeReminders::off;
    smoke.copyPlan = {SmokePhase{u"c1"_s, PhaseKind::smoke, u"Low"_s, 7200, std::nullopt}};
    const Date serveAt = utcAt(QDate(2026, 3, 12), 18, 0);
    const cinderly::SmokeDraft draft = ServePlan{smoke, newYork}.draft(serveAt);
    EXPECT_EQ(draft.title, u"Brisket"_s);
    EXPECT_EQ(draft.when, cinderly::SmokeDraft::When::planAhead);
    EXPECT_EQ(draft.anchor, ScheduleAnchor::end);
    EXPECT_EQ(draft.anchorAt, serveAt);
    EXPECT_EQ(draft.timeZoneID, u"America/New_York"_s);
    EXPECT_EQ(draft.reminders, cinderly::SmokeReminders::all);
    EXPECT_EQ(draft.sourceSmokeID, u"S1"_s);
    ASSERT_EQ(draft.foods.size(), 1);
    EXPECT_TRUE(draft.foods[0].id.startsWith(u"new_"_s));
    EXPECT_EQ(draft.foods[0].id.size(), 14);
    EXPECT_EQ(draft.foods[0].label, u"Packer"_s);
    ASSERT_EQ(draft.phases.size(), 1);
    EXPECT_EQ(draft.phases[0].id.size(), 16);
    EXPECT_EQ(draft.phases[0].name, u"Low"_s);
    ASSERT_EQ(draft.devices.size(), 1) << "the device without a smoker and the sensor are left out";
    EXPECT_EQ(draft.devices[0].smokerID, u"A"_s);
}

TEST(PlanAnswer, TheTotalRoundsToQuarterHoursBelowThreeHoursAndToHoursFromThere)
{
    // Halves go up. 7620 s is 2 h 7 min and drops to 2 h, while 7680 s is 2 h 8 min and becomes 2
    // h 15 min. From 10800 s the step is an hour: 3 h 29 min gives 3 h, 3 h 30 min gives 4 h.
    const struct
    {
        double seconds;
        double rounded;
    } cases[] = {{7620, 7200}, {7680, 8100}, {12540, 10800}, {12600, 14400}, {10800, 10800}, {0, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(cinderly::roundedTotal(c.seconds), c.rounded) << c.seconds;
}

TEST(PlanAnswer, TellsTheStartTheServeTimeAndTheLanes)
{
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    const cinderly::models::PhaseTimeFormatter clock(utc, utc, locale);
    const Date now = utcAt(QDate(2026, 3, 10), 12, 0);
    const QList<SmokePhase> phases = {SmokePhase{u"a"_s, PhaseKind::preheat, u"Preheat"_s, 1800, std::nullopt},
                                      SmokePhase{u"b"_s, PhaseKind::smoke, u"Smoke"_s, 28800, std::nullopt}};
    const Date serve = utcAt(QDate(2026, 3, 14), 18, 0);
    // Counted back from 18:00, 8 h and 30 min put the start at 9:30. The small line rounds the
    // length to 9 h; the spoken summary keeps it exact.
    const cinderly::PlanAnswer back = cinderly::PlanAnswer::make(phases, ScheduleAnchor::end, serve, utc, false, now, utc, locale);
    EXPECT_EQ(back.capText, u"Start preheating"_s);
    EXPECT_EQ(back.bigTime, clock.clockTime(millisecondsSince1970(serve - 8h - 30min)));
    EXPECT_EQ(back.serveLabel, u"Serve "_s + clock.clockTime(millisecondsSince1970(serve)));
    EXPECT_TRUE(back.smallLine.endsWith(u" · about 9 h"_s)) << back.smallLine.toStdString();
    EXPECT_TRUE(back.spokenSummary.startsWith(u"Start preheating at "_s));
    EXPECT_TRUE(back.spokenSummary.endsWith(u". 8 hours 30 minutes in all."_s)) << back.spokenSummary.toStdString();
    ASSERT_EQ(back.lanes.size(), 2);
    EXPECT_EQ(back.lanes[0].from, 0);
    // Lanes are fractions of the whole 30600 s. Preheating ends at about 0.059, and the last lane
    // ends at exactly 1.
    EXPECT_DOUBLE_EQ(back.lanes[0].to, 1800.0 / 30600.0);
    EXPECT_EQ(back.lanes[1].to, 1);

    const QList<SmokePhase> one = {SmokePhase{u"a"_s, PhaseKind::custom, u"Cure"_s, 7800, std::nullopt}};
    const Date seven = utcAt(QDate(2026, 3, 14), 7, 0);
    // Counted forward, 7800 s from 7:00 ends at 9:10, and the length of 2 h 10 min rounds up to 2
    // h 15 min.
    const cinderly::PlanAnswer forward = cinderly::PlanAnswer::make(one, ScheduleAnchor::start, seven, utc, false, now, utc, locale);
    EXPECT_EQ(forward.capText, u"Start Cure"_s);
    EXPECT_EQ(forward.serveLabel, u"Serve "_s + clock.clockTime(millisecondsSince1970(seven + 2h + 10min)));
    EXPECT_TRUE(forward.smallLine.endsWith(u"about 2 h 15 min"_s));

    const cinderly::PlanAnswer atOnce = cinderly::PlanAnswer::make(phases, ScheduleAnchor::start, now, utc, true, now, utc, locale);
    EXPECT_EQ(atOnce.capText, u"Preheat starts now"_s);
    EXPECT_EQ(atOnce.bigTime, u"Now"_s);
    EXPECT_TRUE(atOnce.spokenSummary.startsWith(u"Preheat starts now. Serve at "_s));

    // The plan's zone differs from the reader's, so the big time names it, by abbreviation or by
    // id. The lane's start leaves the zone out.
    const cinderly::PlanAnswer away = cinderly::PlanAnswer::make(phases, ScheduleAnchor::end, serve, newYork, false, now, utc, locale);
    EXPECT_TRUE(away.bigTime.endsWith(u" EDT"_s) || away.bigTime.endsWith(u" America/New_York"_s)) << away.bigTime.toStdString();
    EXPECT_FALSE(away.laneStart.contains(u' ' + cinderly::SmokeTimeText{cinderly::models::PhaseTimeFormatter(newYork, utc, locale)}.formatter.zoneName(away.startMs)));

    const cinderly::PlanAnswer none = cinderly::PlanAnswer::make({}, ScheduleAnchor::end, serve, utc, false, now, utc, locale);
    EXPECT_TRUE(none.empty);
    EXPECT_TRUE(none.lanes.isEmpty());
    EXPECT_EQ(none.spokenSummary, u"Add a phase to see when to start."_s);
}

} // namespace
} // namespace serveplantest
