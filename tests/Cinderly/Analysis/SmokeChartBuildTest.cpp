/*
 * Builds a SmokeChartModel from a small fleet in memory and checks its parts: axis, window,
 * curves, legend, lanes, projections, markers, spans, pins and the spoken summary. Most cases
 * start from RunningSmoke, change its cooks or its smoke, call refresh() to put the change into
 * the fleet, and then call build(). The times hang on the fixed `noon`, and locale and zone are
 * passed in, so expected labels and margins can be written out.
 */
#include "Cinderly/Analysis/SmokeChartModel.h"
#include "Cinderly/Analysis/SmokeSchedule.h"

#include "AnalysisFixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

using analysis_test::noon;

// Names of months, times and numbers in labels depend on the locale, so the expected texts need a
// fixed one.
const QLocale buildLocale(u"en_US"_s);

// A smoke that started four hours before noon: 30 minutes of preheat, six hours of smoke, an hour
// of rest. Its lead device (position 0) records cook "lead"; the second (position 1) cook "second".
struct RunningSmoke
{
    // Comes first because the constructor's cooks and phases are all placed relative to it. Noon
    // being the usual `now`, the smoke has then run for four hours.
    Date start = noon - 4h;
    Cook lead;
    Cook second;
    Smoke smoke;
    analysis_test::Fleet fleet;

    RunningSmoke()
    {
        // Probe 0 climbs a degree a minute from 60 °F; probe 1 sits at 150; probe 2 never reports.
        lead = analysis_test::cook(u"lead"_s, start, {}, CookState::live);
        // Both ends are included, which makes 241 readings. Probe 0 ends at 60 + 240 = 300 at
        // noon; the grill climbs from 200 and stays at its setpoint of 225 from minute 25 on.
        for (int minute = 0; minute <= 240; ++minute) {
            const Date at = start + std::chrono::minutes(minute);
            lead.readings.append(analysis_test::reading(at, 200 + std::min(minute, 25), {60.0 + minute, 150.0, std::nullopt}, 225));
        }
        lead.probeLabels = {u"Probe 1"_s, u"Probe 2"_s, u"Probe 3"_s};
        // At noon the target is 20 °F away, which at a degree a minute is the 20 minutes the
        // projection test expects.
        lead.foodItems = {FoodItem{.id = u"f"_s, .foodType = u"brisket"_s, .probeIndex = 0, .target = 320}};
        second = analysis_test::cook(u"second"_s, start + 1h, {analysis_test::reading(start + 1h, 230, {90})}, CookState::live);
        // The device with position 1 is listed first on purpose: the lead has to be found by
        // position, not by its place in the list.
        smoke = analysis_test::smoke(u"s"_s, start,
                                     {analysis_test::phase(u"pre"_s, PhaseKind::preheat, 30min, start),
                                      analysis_test::phase(u"smk"_s, PhaseKind::smoke, 6h, start + 30min),
                                      analysis_test::phase(u"rst"_s, PhaseKind::rest, 1h)},
                                     {analysis_test::device(u"b"_s, 1, second.id), analysis_test::device(u"a"_s, 0, lead.id)});
        refresh();
    }

    // Fills an empty fleet with the present cooks and smoke. build() passes `smoke` itself along
    // with the fleet's records, so after a change to a member this has to run before build(), or
    // the two might disagree.
    void refresh()
    {
        fleet = {};
        fleet.add(lead).add(second).add(smoke);
    }

    // One `now` goes to the records, the schedule and the model; with different ones the lanes and
    // the now line would not match.
    SmokeChartModel build(ChartRange range = ChartRange::whole, std::optional<Date> pagedEnd = std::nullopt, Date now = noon) const
    {
        return SmokeChartModel::build(fleet.records(now), TemperatureUnit::fahrenheit, smoke, SmokeSchedule::forSmoke(smoke, now),
                                      now, range, pagedEnd, {}, buildLocale, QTimeZone::utc());
    }
};

// Keeps the order of the entries, so a comparison checks the order of the legend as well as what
// is in it.
QList<ChartSeriesKey> legendKeys(const ChartLegend::Group &group)
{
    QList<ChartSeriesKey> keys;
    for (const ChartLegend::Entry &entry : group.entries)
        keys.append(entry.key);
    return keys;
}

// Without a probe the key stands for the device's grill.
ChartSeriesKey buildKey(std::int64_t device, std::optional<std::int64_t> probe)
{
    return {device, probe ? ChartSeriesKey::Channel::probe(*probe) : ChartSeriesKey::Channel::grill()};
}

TEST(SmokeChartBuild, TheLeadDeviceGetsTheHeroGrillAndItsOtherProbesOthersARedProbeAndAGrill)
{
    const RunningSmoke running;
    const SmokeChartModel model = running.build();
    // Device a is the second in the smoke's list, so the 0 here is its position.
    EXPECT_EQ(model.lead, 0);
    EXPECT_TRUE(model.heroLive);
    // One point more than the 241 readings; the one reading of the second device likewise gives
    // two points below.
    EXPECT_EQ(model.hero.size(), 242);
    EXPECT_EQ(model.grill.size(), 242);
    EXPECT_EQ(model.target, 320);

    // Probe 3 never reported: no line, no legend entry. The second device's grill has one point,
    // which is enough for its legend entry; the lead grill would need two.
    ASSERT_EQ(model.lines.size(), 3);
    // The lead's first probe and its grill are in `hero` and `grill`, so `lines` holds the rest:
    // the lead's other probe, then the second device's probe and grill.
    EXPECT_EQ(model.lines[0].key, buildKey(0, 1));
    EXPECT_EQ(model.lines[0].color, ChartColor::seriesBlue);
    EXPECT_EQ(model.lines[0].width, 4);
    EXPECT_EQ(model.lines[1].key, buildKey(1, 0));
    EXPECT_EQ(model.lines[1].color, ChartColor::seriesRed);
    EXPECT_EQ(model.lines[2].key, buildKey(1, std::nullopt));
    EXPECT_EQ(model.lines[2].color, ChartColor::grill);
    EXPECT_EQ(model.lines[2].width, 3);
    EXPECT_EQ(model.lines[2].points.size(), 2);

    ASSERT_EQ(model.legend.size(), 2);
    // Probes come before the grill within a device. Probe 0 goes by its food, Brisket, and not by
    // the label Probe 1.
    EXPECT_EQ(legendKeys(model.legend[0]), (QList<ChartSeriesKey>{buildKey(0, 0), buildKey(0, 1), buildKey(0, std::nullopt)}));
    EXPECT_EQ(model.legend[0].entries[0].name, u"Brisket"_s);
    // Legend values are as recorded, not converted.
    EXPECT_EQ(model.legend[0].entries[0].value, 300);
    EXPECT_EQ(legendKeys(model.legend[1]), (QList<ChartSeriesKey>{buildKey(1, 0), buildKey(1, std::nullopt)}));
    EXPECT_EQ(model.legend[1].name, u"Smoker b"_s);
}

TEST(SmokeChartBuild, ALiveWindowBoundsTheAxisTheLanesAndTheCurves)
{
    const RunningSmoke running;
    const SmokeChartModel model = running.build(ChartRange::twoHours);
    ASSERT_TRUE(model.window);
    EXPECT_TRUE(model.window->isLive);
    EXPECT_EQ(model.t0, noon - 2h);
    // A live window reaches five minutes past now.
    EXPECT_EQ(model.t1, noon + 5min);
    EXPECT_EQ(model.t0, model.window->from);
    EXPECT_EQ(model.t1, model.window->to);
    // Only the running smoke phase lies in the window: preheat ended before it, rest starts after it.
    ASSERT_EQ(model.actual.size(), 1);
    EXPECT_EQ(model.actual[0].name, u"Smoke"_s);
    // The smoke phase runs from 08:30 to an expected 14:30, so it is cut at both ends of the
    // window, 10:00 and 12:05.
    EXPECT_EQ(model.actual[0].start, model.t0);
    EXPECT_EQ(model.actual[0].end, model.t1);
    EXPECT_EQ(model.plan.size(), 1);
    EXPECT_EQ(chartDate(model.hero.front().x()), noon - 2h + 0s);
    // Minutes 120 to 240 are 121 readings, and the curve again has one point more.
    EXPECT_EQ(model.hero.size(), 122);
}

TEST(SmokeChartBuild, RangesChangeNothingForASmokeThatIsNotRunning)
{
    RunningSmoke running;
    // Finished at noon, though the plan runs until 15:30: the axis below still goes to the end of
    // the plan.
    running.smoke.finishedAt = noon;
    running.refresh();
    const SmokeChartModel whole = running.build(ChartRange::whole, std::nullopt, noon + 1h);
    EXPECT_EQ(running.build(ChartRange::thirtyMinutes, std::nullopt, noon + 1h), whole);
    EXPECT_FALSE(whole.window);
    // From the smoke's start to the end of its last phase's plan, 3 % before and 4 % after.
    const Date low = running.start;
    const Date high = running.start + (7h + 30min);
    // The span is 7.5 hours or 27,000 seconds: 3 % of it is 810, 4 % is 1080.
    EXPECT_EQ(whole.t0, low - 810s);
    EXPECT_EQ(whole.t1, high + 1080s);
}

TEST(SmokeChartBuild, AShortSmokeStillGetsMarginsOfAnHourAxis)
{
    const Smoke smoke = analysis_test::smoke(u"short"_s, noon, {analysis_test::phase(u"p"_s, PhaseKind::smoke, 30min)});
    const analysis_test::Fleet fleet;
    // Seen an hour before its start, the smoke is still planned, which is why the actual lane is
    // empty.
    const SmokeChartModel model = SmokeChartModel::build(fleet.records(noon - 1h), TemperatureUnit::fahrenheit, smoke,
                                                         SmokeSchedule::forSmoke(smoke, noon - 1h), noon - 1h, ChartRange::twoHours,
                                                         std::nullopt, {}, buildLocale, QTimeZone::utc());
    // The margins are taken from an hour although the smoke lasts 30 minutes: 3 % of 3600 seconds
    // is 108, 4 % is 144. The axis itself is not stretched to an hour.
    EXPECT_EQ(model.t0, noon - 108s);
    EXPECT_EQ(model.t1, noon + 30min + 144s);
    EXPECT_EQ(model.planTimes, (QList<Date>{noon}));
    EXPECT_TRUE(model.actual.isEmpty());
    EXPECT_EQ(model.plan.size(), 1);
    // No device with a cook: no curves, legend or annotations of its own, yet a spoken schedule.
    EXPECT_FALSE(model.lead);
    EXPECT_TRUE(model.legend.isEmpty());
    EXPECT_TRUE(model.summary.startsWith(u"Smoke, planned "_s));
    // With neither a curve nor a target to stretch it, this is the range the Fahrenheit axis
    // starts from.
    EXPECT_EQ(model.yDomain, (SmokeChartModel::YDomain{30, 270, {100, 150, 200, 250}}));
}

TEST(SmokeChartBuild, ProjectionsReachEachProbesTargetAtTheRoundedEstimate)
{
    RunningSmoke running;
    // Probe 1 sits at a steady 150, above this target of 140, so it has food and a target but
    // nothing left to project.
    running.lead.foodItems.append(FoodItem{.id = u"g"_s, .probeIndex = 1, .target = 140});
    running.refresh();
    const SmokeChartModel model = running.build();
    EXPECT_EQ(model.now, noon);
    EXPECT_EQ(model.nowValue, 300);
    // Probe 1 is past its target; probe 0 climbs 1 °F a minute with 20 °F to go: 20 minutes.
    ASSERT_EQ(model.projections.size(), 1);
    const SmokeChartModel::Series &projection = model.projections.front();
    // A projection is a straight line of two points, from the value now to the target at its
    // estimated time.
    EXPECT_EQ(projection.points, (QList<QPointF>{QPointF(chartSeconds(noon), 300), QPointF(chartSeconds(noon + 20min), 320)}));
    EXPECT_EQ(projection.key, buildKey(0, 0));
    EXPECT_EQ(projection.position, 0);
    EXPECT_EQ(projection.color, ChartColor::seriesRed);
    ASSERT_EQ(model.projectionLabels.size(), 1);
    EXPECT_TRUE(model.projectionLabels.front().startsWith(u"Brisket \u2248 12:20"_s));

    // Five degrees to go projects five minutes ahead: exactly the padded edge of a two-hour window,
    // beyond the edge of a thirty-minute one.
    running.lead.foodItems.front().target = 305;
    running.refresh();
    EXPECT_EQ(running.build(ChartRange::twoHours).projections.size(), 1);
    EXPECT_TRUE(running.build(ChartRange::thirtyMinutes).projections.isEmpty());
    EXPECT_EQ(running.build(ChartRange::whole).projections.size(), 1);

    // Paging back removes the now line and every projection.
    const SmokeChartModel paged = running.build(ChartRange::thirtyMinutes, noon - 1h);
    EXPECT_FALSE(paged.now);
    EXPECT_FALSE(paged.nowValue);
    EXPECT_TRUE(paged.projections.isEmpty());
}

TEST(SmokeChartBuild, AProbeWithoutAValueInTheLastReadingGetsNoProjection)
{
    RunningSmoke running;
    // The last reading is repeated a minute later without its probe values. The 300 from noon must
    // not stand in for the missing value, so nothing is projected.
    Reading last = running.lead.readings.back();
    last.time += 1min;
    last.probes = {};
    running.lead.readings.append(last);
    running.refresh();
    EXPECT_TRUE(running.build(ChartRange::whole, std::nullopt, noon + 1min).projections.isEmpty());
}

TEST(SmokeChartBuild, TheRampEndsAtTheFirstGrillAtNinetyPercentOfTheHighestSetpoint)
{
    // The grill climbs from 200 by a degree a minute; 202.5 is first reached at 203.
    const RunningSmoke running;
    EXPECT_EQ(running.build().rampEnd, running.start + 3min);

    // The grill is at 300, but without a setpoint there is nothing to take ninety percent of.
    RunningSmoke noSetpoints;
    noSetpoints.lead = analysis_test::cook(u"lead"_s, noSetpoints.start, {analysis_test::reading(noon, 300, {150})}, CookState::live);
    noSetpoints.refresh();
    EXPECT_FALSE(noSetpoints.build().rampEnd);
}

TEST(SmokeChartBuild, AStallBandStandsAboveTheCurveAndCountsFromTheStallsOwnStart)
{
    RunningSmoke running;
    // Open since three hours before noon; the monitored cook puts its end at now.
    running.lead.stalls = {Stall{.probeIndex = 0, .startedAt = noon - 3h, .startTemperature = 150}};
    running.refresh();
    const SmokeChartModel whole = running.build();
    ASSERT_TRUE(whole.stall);
    EXPECT_EQ(whole.stall->start, noon - 3h);
    EXPECT_EQ(whole.stall->end, noon);
    // The band lies 13 above the highest value of the curve within the stall, which is 300 at
    // noon. The stall's own start temperature of 150 does not enter into it.
    EXPECT_EQ(whole.stall->value, 300 + 13);
    EXPECT_EQ(whole.stall->label, u"Stall \u00b7 3 h"_s);

    // Drawn from the window's start, still labelled from its real start.
    const SmokeChartModel windowed = running.build(ChartRange::twoHours);
    ASSERT_TRUE(windowed.stall);
    EXPECT_EQ(windowed.stall->start, noon - 2h);
    EXPECT_EQ(windowed.stall->label, u"Stall \u00b7 3 h"_s);

    // A recording no longer followed ends the open stall at its last activity.
    running.lead.state = CookState::stopped;
    // The open stall now runs from 09:00 to the stop at 11:00, which makes the two hours of the
    // label.
    running.lead.stoppedAt = noon - 1h;
    running.refresh();
    EXPECT_EQ(running.build().stall->end, noon - 1h);
    EXPECT_EQ(running.build().stall->label, u"Stall \u00b7 2 h"_s);
}

TEST(SmokeChartBuild, ADoneSmokeMarksTheWrapAndTheFinalReading)
{
    RunningSmoke running;
    running.smoke.finishedAt = noon;
    running.lead.state = CookState::stopped;
    // At 11:00, 180 minutes in, probe 0 reads 60 + 180 = 240, the value expected of the marker.
    running.lead.marks = {Mark{.id = u"m"_s, .time = noon - 1h, .kind = u"wrapped"_s}};
    running.refresh();
    const SmokeChartModel model = running.build(ChartRange::whole, std::nullopt, noon + 1h);
    EXPECT_EQ(model.wrapped, (SmokeChartModel::Marker{noon - 1h, 240}));
    EXPECT_EQ(model.final, (SmokeChartModel::Marker{noon, 300}));
    EXPECT_FALSE(model.now);

    // A wrap time without a temperature there gives no wrap marker.
    running.lead.readings = ReadingList();
    running.lead.readings.append(analysis_test::reading(noon - 1h, 225, {}));
    running.lead.readings.append(analysis_test::reading(noon, 225, {180}));
    running.refresh();
    const SmokeChartModel bare = running.build(ChartRange::whole, std::nullopt, noon + 1h);
    EXPECT_FALSE(bare.wrapped);
    EXPECT_EQ(bare.final, (SmokeChartModel::Marker{noon, 180}));
}

TEST(SmokeChartBuild, APlannedCopyShowsItsSourceMovedOntoThePlan)
{
    // The source started at 07:12; the copy's first phase is planned for 06:00 the next day.
    const Date sourceStart = analysis_test::utc(2025, 3, 4, 7, 12);
    Cook source = analysis_test::steadyCook(u"old"_s, sourceStart, 10min, 30, [](qsizetype i) { return 100.0 + double(i); },
                                            [](qsizetype) { return 225.0; });
    source.foodItems = {FoodItem{.id = u"f"_s, .probeIndex = 0, .target = 195}};
    source.stalls = {Stall{.probeIndex = 0, .startedAt = sourceStart + 1h, .startTemperature = 150, .endedAt = sourceStart + 2h}};
    Smoke old = analysis_test::smoke(u"old"_s, sourceStart, {analysis_test::phase(u"o"_s, PhaseKind::smoke, 5h, sourceStart)},
                                     {analysis_test::device(u"d"_s, 0, source.id, DeviceState::stopped)});
    old.title = u"Brisket night"_s;
    old.finishedAt = sourceStart + 5h;
    const Date planned = analysis_test::utc(2025, 3, 5, 6, 0);
    Smoke copy = analysis_test::smoke(u"new"_s, planned, {analysis_test::phase(u"n"_s, PhaseKind::smoke, 5h)});
    // The link by which the copy finds the smoke whose curve, target and stall it shows; it has no
    // device or cook of its own.
    copy.sourceSmokeID = old.id;
    analysis_test::Fleet fleet;
    fleet.add(source).add(old).add(copy);

    const Date now = planned - 2h;
    // Takes the fleet as an argument so that the same copy can be built once with the source's
    // cook and once without it.
    const auto build = [&](const analysis_test::Fleet &from) {
        return SmokeChartModel::build(from.records(now), TemperatureUnit::fahrenheit, copy, SmokeSchedule::forSmoke(copy, now), now,
                                      ChartRange::whole, std::nullopt, {}, buildLocale, QTimeZone::utc());
    };
    const SmokeChartModel model = build(fleet);
    // From 07:12 on 4 March to 06:00 on 5 March is 22 h 48 min, the shift for the ghost's points
    // and the stall.
    const double offset = double(std::chrono::duration_cast<std::chrono::seconds>(22h + 48min).count());
    ASSERT_EQ(model.ghost.size(), 31);
    EXPECT_EQ(model.ghost.front(), QPointF(chartSeconds(sourceStart) + offset, 100));
    // The label keeps the day on which the source was really smoked, not the day it is moved to.
    EXPECT_EQ(model.ghostLabel, u"Last time \u00b7 Brisket night, Mar 4"_s);
    EXPECT_EQ(model.target, 195);
    ASSERT_TRUE(model.stall);
    EXPECT_EQ(model.stall->start, sourceStart + 1h + 22h + 48min);
    // The stall ends two hours in, at the twelfth ten-minute step, where the probe reads 100 + 12
    // = 112; the band stands 13 above that.
    EXPECT_EQ(model.stall->value, 112 + 13);
    EXPECT_EQ(model.stall->label, u"Stall last time \u00b7 1 h"_s);

    // A source without a cook in the store: no ghost, no label.
    analysis_test::Fleet withoutCook;
    withoutCook.add(old).add(copy);
    const SmokeChartModel bare = build(withoutCook);
    EXPECT_TRUE(bare.ghost.isEmpty());
    EXPECT_FALSE(bare.ghostLabel);
    EXPECT_FALSE(bare.target);
}

TEST(SmokeChartBuild, DevicesRunFromTheirStartToWhereTheirStopPhaseStarts)
{
    RunningSmoke running;
    // A third smoker joins with the rest phase and has no cook yet; a fourth stops before it starts.
    SmokeDevice joining = analysis_test::device(u"c"_s, 2, std::nullopt, DeviceState::scheduled);
    joining.startPhaseID = u"rst"_s;
    // Its stop phase starts at 08:30, before its start phase at 14:30. A span of negative length
    // is not drawn, so four devices give three spans, and three groups in the legend.
    SmokeDevice backwards = analysis_test::device(u"d"_s, 3, std::nullopt, DeviceState::scheduled);
    backwards.startPhaseID = u"rst"_s;
    backwards.stopPhaseID = u"smk"_s;
    running.smoke.devices.append(joining);
    running.smoke.devices.append(backwards);
    running.refresh();
    const SmokeChartModel model = running.build();

    ASSERT_EQ(model.spans.size(), 3);
    // The rest phase is now expected from 14:30 to 15:30.
    EXPECT_EQ(model.spans[0], (SmokeChartModel::Span{running.start, noon + (3h + 30min), u"Smoker a"_s, 0, false}));
    // The second device starts with its own cook, an hour after the smoke.
    EXPECT_EQ(model.spans[1].start, running.start + 1h);
    EXPECT_EQ(model.spans[2], (SmokeChartModel::Span{noon + (2h + 30min), noon + (3h + 30min), u"Smoker c"_s, 2, true}));
    ASSERT_EQ(model.legend.size(), 3);
    EXPECT_EQ(model.legend[2].device, 2);
    EXPECT_TRUE(model.legend[2].entries.isEmpty());
    // With no cook there are no entries, so the note says from which phase on the smoker takes
    // part.
    EXPECT_EQ(model.legend[2].note, u"from Rest"_s);
}

TEST(SmokeChartBuild, PinsBeforeTheAxisStayOnlyOnADoneSmoke)
{
    RunningSmoke running;
    // The notes are at 06:00, 11:00 and 17:00. The live window from 10:00 to 12:05 leaves just the
    // middle one.
    running.smoke.smokeNotes = {SmokeNote{.id = u"early"_s, .time = running.start - 2h},
                                SmokeNote{.id = u"mid"_s, .time = noon - 1h},
                                SmokeNote{.id = u"late"_s, .time = noon + 5h}};
    running.refresh();
    EXPECT_EQ(running.build(ChartRange::twoHours).pins, (QList<Date>{noon - 1h}));
    running.smoke.finishedAt = noon;
    running.refresh();
    // Once done, the smoke shows its whole axis, which ends at 15:48: the note at 06:00 is kept
    // although it lies before the axis, the one at 17:00 is still dropped.
    EXPECT_EQ(running.build(ChartRange::twoHours).pins, (QList<Date>{running.start - 2h, noon - 1h}));
}

TEST(SmokeChartBuild, TheSummaryNamesTheLeadProbeTheGrillAndTheSchedule)
{
    const RunningSmoke running;
    const QString summary = running.build().summary;
    // The order is lead probe, grill, then the phases of the schedule. The text is printed on
    // failure, as a failed startsWith shows just false.
    EXPECT_TRUE(summary.startsWith(u"Brisket 300 degrees Fahrenheit. grill 225 degrees Fahrenheit. Preheat, planned "_s)) << qPrintable(summary);
    EXPECT_TRUE(summary.endsWith(u", 1 hour, upcoming"_s)) << qPrintable(summary);
    EXPECT_FALSE(summary.endsWith(u"."_s));
}

TEST(SmokeChartBuild, ALeadCookWithoutReadingsHasOnlyItsLegendEntry)
{
    RunningSmoke running;
    running.lead.readings = ReadingList();
    running.refresh();
    const SmokeChartModel model = running.build(ChartRange::twoHours);
    EXPECT_EQ(model.lead, 0);
    EXPECT_TRUE(model.hero.isEmpty());
    EXPECT_TRUE(model.grill.isEmpty());
    EXPECT_FALSE(model.rampEnd);
    EXPECT_EQ(model.now, noon);
    EXPECT_FALSE(model.nowValue);
    EXPECT_TRUE(model.projections.isEmpty());
    ASSERT_FALSE(model.legend.isEmpty());
    // Probe 0 stays in the legend without a value because it has food on it; the other probes and
    // the grill, with nothing recorded, have no entry.
    EXPECT_EQ(model.legend[0].entries, (QList<ChartLegend::Entry>{{buildKey(0, 0), u"Brisket"_s, std::nullopt}}));
    ASSERT_TRUE(model.window);
    EXPECT_TRUE(model.window->isLive);
}

// Past a day the chart's times carry their weekday against the recording's start, in a window as
// on the whole axis; a plan without a recording, against its whole axis's start.
TEST(SmokeChartBuild, ARecordingOrAPlanPastADayGivesTheChartADayReference)
{
    RunningSmoke running;
    EXPECT_FALSE(running.build().dayReference);

    // Puts the start at 11:00 the day before, 25 hours before noon. It belongs to the second
    // device, so the reference is the earliest recording and not the lead's.
    running.second.startedAt = running.start - 21h;
    running.refresh();
    EXPECT_EQ(running.build().dayReference, running.start - 21h);
    EXPECT_EQ(running.build(ChartRange::twoHours).dayReference, running.start - 21h);

    Smoke planned = analysis_test::smoke(u"p"_s, noon + 2h, {analysis_test::phase(u"smk"_s, PhaseKind::smoke, 30h)});
    planned.anchor = ScheduleAnchor::start;
    // Added straight to the fleet: refresh() would empty it and leave this smoke out.
    running.fleet.add(planned);
    const SmokeChartModel plan = SmokeChartModel::build(running.fleet.records(noon), TemperatureUnit::fahrenheit, planned,
                                                        SmokeSchedule::forSmoke(planned, noon), noon, ChartRange::whole,
                                                        std::nullopt, {}, buildLocale, QTimeZone::utc());
    EXPECT_EQ(plan.dayReference, plan.t0);
    // The duration is in seconds. Twenty hours with margins of 3 % and 4 % make an axis of 21.4
    // hours, short of a day, so there is no reference.
    planned.phases.front().plannedDuration = 20 * 3600;
    const SmokeChartModel shorter = SmokeChartModel::build(running.fleet.records(noon), TemperatureUnit::fahrenheit, planned,
                                                           SmokeSchedule::forSmoke(planned, noon), noon, ChartRange::whole,
                                                           std::nullopt, {}, buildLocale, QTimeZone::utc());
    EXPECT_FALSE(shorter.dayReference);
}

TEST(SmokeChartBuild, RangesNameTheirWindowLengths)
{
    // `raw` is the text form of a range, checked in both directions. The whole range has no
    // length, and a text that names no range, such as 1h, gives nothing instead of a default.
    struct Row { ChartRange range; const char *raw; std::optional<std::chrono::milliseconds> length; };
    for (const Row &row : {Row{ChartRange::thirtyMinutes, "30m", 30min}, Row{ChartRange::twoHours, "2h", 2h},
                           Row{ChartRange::sixHours, "6h", 6h}, Row{ChartRange::whole, "whole", std::nullopt}}) {
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(platform::json::rawValue(row.range), QString::fromLatin1(row.raw));
        EXPECT_EQ(platform::json::fromRawValue<ChartRange>(QString::fromLatin1(row.raw)), row.range);
        EXPECT_EQ(windowLength(row.range), row.length);
    }
    EXPECT_EQ(platform::json::fromRawValue<ChartRange>(u"1h"), std::nullopt);
}

TEST(SmokeChartBuild, AnUnknownZoneIsTheSystemsAndTheBuildIsDeterministic)
{
    RunningSmoke running;
    running.smoke.timeZoneID = u"Mars/Olympus"_s;
    running.refresh();
    const SmokeChartModel model = running.build();
    // The system's zone is expected although build() is handed UTC, so the argument does not stand
    // in for a zone ID that cannot be resolved.
    EXPECT_EQ(model.zone, QTimeZone::systemTimeZone());
    // Compares two entire models built from the same inputs, so a part that depended on the clock
    // or on hash order could show up here.
    EXPECT_EQ(running.build(), model);
    EXPECT_EQ(running.build().yDomain, model.yDomain);
}

} // namespace

} // namespace cinderly
