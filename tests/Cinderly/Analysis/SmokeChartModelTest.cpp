/*
 * Exercises SmokeChartModel as plain data: each test fills the members it needs by hand and then
 * calls computeYDomain or visible, or compares two models. computeYDomain derives the value axis
 * from the full model. visible returns a copy without the curves named in hidden, and the axis is
 * stored before that step and expected to come through unchanged. The last test covers the time
 * scale that turns dates into chart seconds and back.
 */
#include "Cinderly/Analysis/SmokeChartModel.h"

#include "AnalysisFixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

using analysis_test::noon;

// The optional is tested for presence, not value, so probe 0 gives a probe channel and only a
// missing probe gives the grill channel.
ChartSeriesKey modelKey(std::int64_t device, std::optional<std::int64_t> probe)
{
    return {device, probe ? ChartSeriesKey::Channel::probe(*probe) : ChartSeriesKey::Channel::grill()};
}

// A flat line of two points. Colour and width are the same in each series, so two of them differ
// only by key and height, which is what the comparisons below rely on.
SmokeChartModel::Series modelSeries(ChartSeriesKey key, double y)
{
    return {{QPointF(0, y), QPointF(60, y)}, ChartColor::seriesBlue, key.device, 4, key};
}

// The 900 and 500 in the rows sit on lines and projections, well above the expected top, so
// counting them would fail the row. Ticks are 50 apart from 100 in Fahrenheit and 20 apart from 40
// in Celsius, and the last one stays below the top: 290 ends at 250, 330 at 300.
TEST(SmokeChartModel, TheAxisTopFollowsTargetHeroGrillAndGhostOnly)
{
    struct Row
    {
        const char *name;
        TemperatureUnit unit;
        std::optional<double> target;
        double hero;
        double others;
        double high;
        QList<double> ticks;
    };
    const Row rows[] = {
        {"275 at the top", TemperatureUnit::fahrenheit, std::nullopt, 275, 900, 290, {100, 150, 200, 250}},
        {"nothing above 258", TemperatureUnit::fahrenheit, 203, 258, 900, 270, {100, 150, 200, 250}},
        {"a target above the curve", TemperatureUnit::fahrenheit, 310, 200, 0, 330, {100, 150, 200, 250, 300}},
        {"Celsius up to 128", TemperatureUnit::celsius, std::nullopt, 128, 500, 135, {40, 60, 80, 100, 120}},
        {"Celsius at 140", TemperatureUnit::celsius, std::nullopt, 140, 0, 150, {40, 60, 80, 100, 120, 140}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SmokeChartModel model;
        model.unit = row.unit;
        model.target = row.target;
        model.hero = {QPointF(0, row.hero)};
        // Further lines and projections never raise the axis.
        model.lines = {modelSeries(modelKey(1, 0), row.others)};
        model.projections = {modelSeries(modelKey(0, 1), row.others)};
        const SmokeChartModel::YDomain domain = SmokeChartModel::computeYDomain(model);
        EXPECT_EQ(domain.low, row.unit == TemperatureUnit::celsius ? 0 : 30);
        EXPECT_EQ(domain.high, row.high);
        EXPECT_EQ(domain.ticks, row.ticks);
    }
}

// With a fixed step of 50 degrees, a reading of 1e12 would ask for about twenty billion ticks, so
// the count has to be bounded whatever the data holds.
TEST(SmokeChartModel, AWildReadingCannotGrowTheGridWithoutBound)
{
    SmokeChartModel model;
    model.grill = {QPointF(0, 1e12)};
    EXPECT_LE(SmokeChartModel::computeYDomain(model).ticks.size(), 13);
}

// The lead device is 2 and its probe 0 is the hero curve. Hiding that key also removes what
// belongs to the curve: target, current value and final marker. Times such as the wrap, the stall
// and the ramp end describe the smoke itself and stay.
TEST(SmokeChartModel, HidingTheLeadProbeKeepsTheWrapAndStallMarkers)
{
    SmokeChartModel model;
    model.lead = 2;
    model.hero = {QPointF(0, 150)};
    model.grill = {QPointF(0, 225)};
    model.target = 203;
    model.nowValue = 150;
    model.final = SmokeChartModel::Marker{noon, 200};
    model.wrapped = SmokeChartModel::Marker{noon - 2h, 165};
    model.stall = SmokeChartModel::Stall{noon - 4h, noon - 3h, 175, u"Stall · 1 h"_s};
    model.now = noon;
    model.rampEnd = noon - 6h;
    model.ghost = {QPointF(0, 140)};
    model.lines = {modelSeries(modelKey(2, 1), 160), modelSeries(modelKey(3, 0), 170), modelSeries(modelKey(3, std::nullopt), 230)};
    model.projections = {modelSeries(modelKey(2, 0), 180), modelSeries(modelKey(2, 1), 190)};
    model.projectionLabels = {u"Brisket ≈ 6:00 PM"_s, u"Probe 2 ≈ 7:00 PM"_s};
    // Device 3 loses its grill line but keeps probe 0, so hiding works per channel and not per
    // device.
    model.hidden = {modelKey(2, 0), modelKey(3, std::nullopt)};
    model.yDomain = SmokeChartModel::computeYDomain(model);

    const SmokeChartModel shown = SmokeChartModel::visible(model);
    EXPECT_TRUE(shown.hero.isEmpty());
    EXPECT_FALSE(shown.target);
    EXPECT_FALSE(shown.nowValue);
    EXPECT_FALSE(shown.final);
    EXPECT_EQ(shown.wrapped, model.wrapped);
    EXPECT_EQ(shown.stall, model.stall);
    EXPECT_EQ(shown.now, model.now);
    EXPECT_EQ(shown.rampEnd, model.rampEnd);
    EXPECT_EQ(shown.ghost, model.ghost);
    EXPECT_EQ(shown.grill, model.grill);
    EXPECT_EQ(shown.lines, (QList<SmokeChartModel::Series>{model.lines[0], model.lines[1]}));
    // Labels are matched to projections by index. Dropping projection 0 must drop label 0 too, or
    // the brisket's time would end up on probe 2.
    EXPECT_EQ(shown.projections, (QList<SmokeChartModel::Series>{model.projections[1]}));
    EXPECT_EQ(shown.projectionLabels, (QList<QString>{u"Probe 2 ≈ 7:00 PM"_s}));
    EXPECT_EQ(shown.yDomain, model.yDomain);

    // This replaces the earlier set, so the hero is visible again and only the lead device's grill
    // curve goes.
    model.hidden = {modelKey(2, std::nullopt)};
    EXPECT_TRUE(SmokeChartModel::visible(model).grill.isEmpty());
    EXPECT_EQ(SmokeChartModel::visible(model).hero, model.hero);
}

TEST(SmokeChartModel, LabelsWithoutAProjectionAtTheirIndexAreDropped)
{
    SmokeChartModel model;
    model.projections = {modelSeries(modelKey(0, 0), 180)};
    model.projectionLabels = {u"first"_s, u"stray"_s};
    EXPECT_EQ(SmokeChartModel::visible(model).projectionLabels, (QList<QString>{u"first"_s}));
}

TEST(SmokeChartModel, ModelsThatDifferOnlyInTheirAxisAreEqualAndPointsCompareExactly)
{
    SmokeChartModel a;
    a.hero = {QPointF(1, 150)};
    SmokeChartModel b = a;
    b.yDomain = {0, 500, {100}};
    EXPECT_EQ(a, b);
    // QPointF's own comparison would call these equal.
    b.hero = {QPointF(1, 150 + 1e-9)};
    EXPECT_NE(a, b);
    // Starting again from a copy leaves hidden as the only difference, which shows that it counts
    // in equality while yDomain does not.
    b = a;
    b.hidden = {modelKey(0, 0)};
    EXPECT_NE(a, b);
}

// Chart time is seconds since the start of 2001 in UTC. The extra millisecond in the round trip
// would be lost if the conversion kept whole seconds only.
TEST(SmokeChartModel, CurveTimesCountFromTwoThousandAndOne)
{
    EXPECT_EQ(chartSeconds(analysis_test::utc(2001, 1, 1, 0)), 0);
    EXPECT_EQ(chartSeconds(analysis_test::utc(2001, 1, 1, 0, 1)), 60);
    EXPECT_EQ(chartDate(chartSeconds(noon + 1ms)), noon + 1ms);
}

} // namespace

} // namespace cinderly
