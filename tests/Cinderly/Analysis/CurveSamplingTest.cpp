/*
 * Checks how a cook's readings are reduced to chart points, and the hour spans those charts cover.
 * Most cases build a synthetic cook whose probe value encodes the reading's index, so an expected
 * point can be worked out by hand. Two reductions are pinned down: averaging over buckets sized
 * from a point budget, and taking values at a stride. The thumbnail and earlier-smokes cases check
 * the hours instead, which come from the fleet's time, the planned phases or the longest duration.
 */
#include "Cinderly/Analysis/CurveSampling.h"
#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Analysis/SmokeChartModel.h"
#include "Cinderly/Domain/PreviousSmoke.h"

#include "AnalysisFixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

using analysis_test::noon;

// Reading i lies 10 s times i after noon with probe 0 at 100 + i, so reading 5 is 105 at 50 s. Odd
// readings have no grill value, which gives the two channels different value counts.
Cook sampledCook(qsizetype count)
{
    return analysis_test::steadyCook(u"c"_s, noon, 10s, count, [](qsizetype i) { return 100.0 + double(i); },
                                     [](qsizetype i) { return i % 2 ? std::optional<double>() : 225.0; });
}

TEST(CurveSampling, BucketMeansThenTheLastPairAgain)
{
    struct Row { qsizetype pairs; std::int64_t budget; qsizetype points; };
    // The counts follow from a bucket size of pairs / budget rounded down, but at least one. 639
    // pairs stay in buckets of one, giving 639 + 1 points; 641 pairs in twos give 320 full
    // buckets, one leftover and the repeated last pair, 322.
    for (const Row &row : {Row{0, 320, 0}, Row{1, 320, 2}, Row{319, 320, 320}, Row{640, 320, 321}, Row{641, 320, 322},
                           Row{639, 320, 640}, Row{100'000, 320, 322}}) {
        SCOPED_TRACE(row.pairs);
        const QList<QPointF> curve = heroCurve(sampledCook(row.pairs), row.budget, std::nullopt, TemperatureUnit::fahrenheit);
        EXPECT_EQ(curve.size(), row.points);
        // Rounding the bucket size down can exceed the budget, and 639 pairs reach exactly twice
        // 320.
        EXPECT_LE(curve.size(), 2 * row.budget);
    }
    // 640 pairs: buckets of two average their times and values.
    const QList<QPointF> curve = heroCurve(sampledCook(640), 320, std::nullopt, TemperatureUnit::fahrenheit);
    EXPECT_EQ(curve[0], QPointF(chartSeconds(noon + 5s), 100.5));
    // The last bucket holds readings 638 and 639, at 6380 s and 6390 s with values 738 and 739.
    EXPECT_EQ(curve[319], QPointF(chartSeconds(noon + 6385s), 738.5));
    EXPECT_EQ(curve[320], QPointF(chartSeconds(noon + 6390s), 739));
}

TEST(CurveSampling, OneReadingGivesTwoEqualPoints)
{
    const QList<QPointF> curve = heroCurve(sampledCook(1), 320, std::nullopt, TemperatureUnit::fahrenheit);
    ASSERT_EQ(curve.size(), 2);
    EXPECT_EQ(curve[0], curve[1]);
}

TEST(CurveSampling, ReadingsWithoutAValueAreSkippedAndCelsiusIsConverted)
{
    // Only even readings have a grill value: 5 of 10.
    const QList<QPointF> grill = grillCurve(sampledCook(10), 400, std::nullopt, TemperatureUnit::celsius);
    ASSERT_EQ(grill.size(), 6);
    EXPECT_DOUBLE_EQ(grill[0].y(), (225.0 - 32) * 5 / 9);
    EXPECT_EQ(grill[1].x(), chartSeconds(noon + 20s));
    Cook boiling = analysis_test::cook(u"c"_s, noon, {analysis_test::reading(noon, 212, {212})});
    EXPECT_EQ(heroCurve(boiling, 90, std::nullopt, TemperatureUnit::celsius).front().y(), 100);
    // A probe beyond the readings' slots gives nothing.
    EXPECT_TRUE(probeCurve(boiling, 3, 320, std::nullopt, TemperatureUnit::fahrenheit).isEmpty());
}

TEST(CurveSampling, EachCurveIsBucketedByItsOwnCountOfValues)
{
    // The grill reports in every other reading: 320 values at budget 100 make buckets of three.
    const Cook cook = sampledCook(640);
    const QList<QPointF> grill = grillCurve(cook, 100, std::nullopt, TemperatureUnit::fahrenheit);
    // 320 / 100 rounds down to 3, so there are 106 full buckets, one of two values and the
    // repeated last pair.
    EXPECT_EQ(grill.size(), 108);
    EXPECT_EQ(grill.front(), QPointF(chartSeconds(noon + 20s), 225));

    // Curves asked for together are the curves asked for one by one; the pass sees each reading once.
    qsizetype seen = 0;
    const QList<QList<QPointF>> together =
        chartCurves(cook, {{ChartSeriesKey::Channel::grill(), 100}, {ChartSeriesKey::Channel::probe(0), 90}, {ChartSeriesKey::Channel::probe(4), 90}},
                    std::nullopt, TemperatureUnit::celsius, [&](const Reading &) { ++seen; });
    EXPECT_EQ(seen, 640);
    ASSERT_EQ(together.size(), 3);
    EXPECT_EQ(together[0], grillCurve(cook, 100, std::nullopt, TemperatureUnit::celsius));
    EXPECT_EQ(together[1], heroCurve(cook, 90, std::nullopt, TemperatureUnit::celsius));
    // A probe with no values still keeps its place, so results match the requests by index.
    EXPECT_TRUE(together[2].isEmpty());
}

TEST(CurveSampling, AWindowKeepsReadingsAtBothOfItsEnds)
{
    ChartWindow::Window window;
    window.from = noon + 20s;
    window.to = noon + 50s;
    const QList<QPointF> curve = heroCurve(sampledCook(10), 320, window, TemperatureUnit::fahrenheit);
    // The readings at 20, 30, 40 and 50 s, then the last one again.
    ASSERT_EQ(curve.size(), 5);
    EXPECT_EQ(curve.front(), QPointF(chartSeconds(noon + 20s), 102));
    EXPECT_EQ(curve[3], QPointF(chartSeconds(noon + 50s), 105));
}

TEST(CurveSampling, TheStrideSamplerTakesEveryKthValueAndTheLast)
{
    struct Row { qsizetype pairs; qsizetype points; };
    // A single value gives no curve. Up to 119 values the stride is 1; at 120 it becomes 2, giving
    // 60 values plus the last. With 121 the stride already lands on the last value, which is not
    // repeated.
    for (const Row &row : {Row{1, 0}, Row{2, 2}, Row{60, 60}, Row{61, 61}, Row{119, 119}, Row{120, 61}, Row{121, 61}}) {
        SCOPED_TRACE(row.pairs);
        const Cook cook = sampledCook(row.pairs);
        EXPECT_EQ(sampledProbeCurve(&cook, 0, noon, 60).size(), row.points);
    }
    const Cook cook = sampledCook(3);
    // Hours since the start, which may be negative.
    EXPECT_EQ(sampledProbeCurve(&cook, 0, noon + 1h, 60).front(), QPointF(-1, 100));
    EXPECT_TRUE(sampledProbeCurve(nullptr, 0, noon, 60).isEmpty());
}

TEST(CurveSampling, AThumbnailMeasuresARunningSmokeUpToTheFleetsTime)
{
    const Cook recording = sampledCook(100);
    const QHash<QString, Cook> cooks{{recording.id, recording}};
    Smoke smoke = analysis_test::smoke(u"s"_s, noon, {analysis_test::phase(u"p"_s, PhaseKind::smoke, 8h, noon)},
                                       {analysis_test::device(u"d"_s, 0, recording.id)});
    const QHash<QString, Smoke> smokes{{smoke.id, smoke}};
    const SmokeThumbnail early = smokeThumbnailCurve(FleetRecords{&cooks, &smokes, noon + 2h}, smoke);
    // The recording's last reading is only 990 s after noon, so the hours come from the fleet's
    // time.
    EXPECT_EQ(early.hours, 2);
    EXPECT_EQ(early.curve.size(), 100);
    EXPECT_EQ(smokeThumbnailCurve(FleetRecords{&cooks, &smokes, noon + 3h}, smoke).hours, 3);

    // Without any cook the curve is empty and the hours follow the plan.
    smoke.devices.clear();
    // These edits do not reach the copy held in the hash, so the empty curve below shows that the
    // smoke passed as argument is the one read.
    smoke.phases.front().startedAt.reset();
    const SmokeThumbnail planned = smokeThumbnailCurve(FleetRecords{&cooks, &smokes, noon - 1h}, smoke);
    EXPECT_TRUE(planned.curve.isEmpty());
    EXPECT_EQ(planned.hours, 8);
}

TEST(CurveSampling, TheChartOfEarlierSmokesSpansSixteenToSeventyTwoHours)
{
    const auto hours = [](std::initializer_list<double> durations) {
        QList<PreviousSmoke> smokes;
        for (const double seconds : durations)
            smokes.append(PreviousSmoke{.duration = seconds});
        return previousSmokesChartHours(smokes);
    };
    EXPECT_EQ(hours({}), 16);
    EXPECT_EQ(hours({5 * 3600.0}), 16);
    EXPECT_EQ(hours({16 * 3600.0}), 16);
    // The longest smoke decides, whatever its place in the list, and anything over 16 hours moves
    // up to the next step.
    EXPECT_EQ(hours({16.01 * 3600, 3600}), 20);
    EXPECT_EQ(hours({17.2 * 3600}), 20);
    // The upper limit wins even though the smoke is longer than the chart.
    EXPECT_EQ(hours({72.5 * 3600}), 72);
}

} // namespace

} // namespace cinderly
