#include "Cinderly/Analysis/CookSummary.h"

#include "AnalysisFixtures.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

using analysis_test::noon;

// Four hours recorded every 30 s up to noon. The food went on half an hour in, was wrapped at two
// hours, pulled at three and a half and served at noon. The grill held 225 until the wrap and ran
// 18 °F over its setpoint after it; the brisket probe climbs half a degree a minute from 100 °F.
Cook summaryCook()
{
    const Date start = noon - 4h;
    Cook cook = analysis_test::cook(u"c"_s, start);
    cook.stoppedAt = noon;
    for (int minute2 = 0; minute2 <= 480; ++minute2) {
        const Date at = start + 30s * minute2;
        const double grill = at < start + 2h ? 225 : 243;
        cook.readings.append(analysis_test::reading(at, grill, {100 + minute2 / 4.0}, 225));
    }
    cook.probeLabels = {u"Probe 1"_s, u"Probe 2"_s};
    cook.foodItems = {FoodItem{.id = u"f"_s, .foodType = u"brisket"_s, .weight = 12.5, .probeIndex = 0, .target = 200}};
    cook.marks = {Mark{.id = u"1"_s, .time = start + 30min, .kind = u"on-smoker"_s},
                  Mark{.id = u"2"_s, .time = start + 1h, .kind = u"setpoint-changed"_s, .isAutomatic = true},
                  Mark{.id = u"3"_s, .time = start + 2h, .kind = u"wrapped"_s},
                  Mark{.id = u"4"_s, .time = start + 3h + 30min, .kind = u"pulled"_s},
                  Mark{.id = u"5"_s, .time = noon, .kind = u"served"_s},
                  Mark{.id = u"6"_s, .time = noon, .kind = u"setpoint-changed"_s, .isAutomatic = true}};
    cook.stalls = {Stall{.probeIndex = 0, .startedAt = start + 1h, .startTemperature = 150, .endedAt = start + 1h + 30min}};
    return cook;
}

QList<QString> summaryLines(const QList<CookSummary::Metric> &metrics)
{
    QList<QString> lines;
    for (const CookSummary::Metric &metric : metrics)
        lines.append(metric.label + u" | "_s + metric.value + u" | "_s + metric.symbol);
    return lines;
}

TEST(CookSummary, ARecordedCookInItsFigures)
{
    const CookSummary summary = CookSummary::fromCook(summaryCook());
    EXPECT_TRUE(summary.isFinal);
    EXPECT_EQ(summary.cookTime, 3 * 3600);
    EXPECT_EQ(summary.monitored, 4 * 3600);
    ASSERT_EQ(summary.items.size(), 1);
    EXPECT_EQ(summary.items[0].weight, u"12.5 lb"_s);
    EXPECT_EQ(summaryLines(summary.metrics(TemperatureUnit::fahrenheit)),
              (QList<QString>{u"Recorded time | 3 h | clock"_s,
                              u"With readings | 4 h | dot.radiowaves.left.and.right"_s,
                              u"Brisket to 200°F | 2 h 50 min | target"_s,
                              u"Brisket stall | At 150°F · 30 min | pause.circle"_s,
                              u"Brisket at wrap | 160°F | shippingbox"_s,
                              u"Brisket final | 205°F | thermometer.medium"_s,
                              u"Pit average | 234°F | flame"_s,
                              u"From setpoint | ±9°F | dial.medium"_s,
                              u"Within 15°F | 50% | scope"_s,
                              u"Setpoint changes | 2 | thermometer.medium"_s,
                              u"Rested | 30 min | bed.double"_s,
                              u"Coverage | Readings for 100% of the recording | chart.xyaxis.line"_s}));
    // A deviation is a difference: 9 °F is 5 °C, while the band stays 15 °F.
    const QList<QString> celsius = summaryLines(summary.metrics(TemperatureUnit::celsius));
    EXPECT_TRUE(celsius.contains(u"From setpoint | ±5°C | dial.medium"_s));
    EXPECT_TRUE(celsius.contains(u"Within 8°C | 50% | scope"_s));
    EXPECT_TRUE(celsius.contains(u"Pit average | 112°C | flame"_s));
}

TEST(CookSummary, PitFiguresNeedHalfAnHourOfGrillReadingsInStepsOfAtMostThirtySeconds)
{
    struct Row { const char *name; std::chrono::seconds step; int readings; bool grillEverywhere; bool figures; };
    const Row rows[] = {
        {"1799 s of grill time", 1s, 1800, true, false},
        {"1800 s", 1s, 1801, true, true},
        {"30 s steps count", 30s, 61, true, true},
        {"31 s steps span gaps", 31s, 61, true, false},
        {"a reading without a grill adds nothing after it", 30s, 61, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Cook cook = analysis_test::cook(u"c"_s, noon);
        for (int i = 0; i < row.readings; ++i) {
            // Exactly 15 °F over the setpoint, which still counts as holding it.
            std::optional<double> grill = 240;
            if (!row.grillEverywhere && i % 2 == 1)
                grill.reset();
            cook.readings.append(analysis_test::reading(noon + row.step * i, grill, {}, 225));
        }
        const CookSummary summary = CookSummary::fromCook(cook);
        EXPECT_EQ(summary.pitAverage.has_value(), row.figures);
        EXPECT_EQ(summary.pitDeviation.has_value(), row.figures);
        EXPECT_EQ(summary.withinFifteen.has_value(), row.figures);
        if (row.figures) {
            EXPECT_EQ(*summary.pitAverage, 240);
            EXPECT_EQ(*summary.withinFifteen, 1);
        }
    }
}

TEST(CookSummary, TheWindowRunsFromTheSmokerToTheNextPull)
{
    Cook cook = summaryCook();
    // A pull before the food went on does not end the window, yet it starts the rest.
    cook.marks.prepend(Mark{.id = u"0"_s, .time = noon - 4h + 10min, .kind = u"pulled"_s});
    const CookSummary summary = CookSummary::fromCook(cook);
    EXPECT_EQ(summary.cookTime, 3 * 3600);
    EXPECT_EQ(summary.rest, 3 * 3600 + 50 * 60);

    // An on-smoker mark after the last activity gives a negative time, read as none.
    Cook late = summaryCook();
    late.marks = {Mark{.id = u"1"_s, .time = noon + 1h, .kind = u"on-smoker"_s}};
    const CookSummary negative = CookSummary::fromCook(late);
    EXPECT_EQ(negative.cookTime, -3600);
    EXPECT_EQ(negative.metrics(TemperatureUnit::fahrenheit).front().value, u"0 min"_s);
    EXPECT_TRUE(negative.items.isEmpty());
}

TEST(CookSummary, TheFinalValueIsAtThePullWithinTwoMinutesElseTheLastSample)
{
    Cook cook = summaryCook();
    // Readings thin out around the pull: the nearest lies 120 s from it, and still counts.
    const Date pull = noon - 30min;
    cook.readings = ReadingList();
    cook.readings.append(analysis_test::reading(noon - 4h + 30min, 225, {120}));
    cook.readings.append(analysis_test::reading(pull - 120s, 225, {199}));
    cook.readings.append(analysis_test::reading(pull + 10min, 225, {}));
    EXPECT_EQ(CookSummary::fromCook(cook).items[0].final, 199);
    cook.readings = ReadingList();
    cook.readings.append(analysis_test::reading(noon - 4h + 30min, 225, {120}));
    cook.readings.append(analysis_test::reading(pull - 121s, 225, {199}));
    cook.readings.append(analysis_test::reading(pull + 121s, 225, {}));
    EXPECT_EQ(CookSummary::fromCook(cook).items[0].final, 199);
    EXPECT_EQ(probeValue(cook, pull, 0), std::nullopt);
    EXPECT_EQ(probeValue(cook, pull - 121s, 0), 199);
    EXPECT_EQ(probeValue(cook, std::nullopt, 0), std::nullopt);
    EXPECT_EQ(probeValue(cook, pull - 121s, 3), std::nullopt);
}

TEST(CookSummary, AProbeWithoutValuesInTheWindowHasNoFigures)
{
    Cook cook = summaryCook();
    cook.foodItems.append(FoodItem{.id = u"g"_s, .probeIndex = 1, .target = 190});
    const CookSummary summary = CookSummary::fromCook(cook);
    ASSERT_EQ(summary.items.size(), 1);
    EXPECT_EQ(summary.items[0].name, u"Brisket"_s);
}

TEST(CookSummary, AnOpenStallLastsUntilTheLastActivityAndATargetNeverReachedShowsThePeak)
{
    Cook cook = summaryCook();
    cook.stalls.front().endedAt.reset();
    cook.foodItems.front().target = 210;
    cook.marks.removeIf([](const Mark &mark) { return mark.kind == u"setpoint-changed"; });
    const CookSummary summary = CookSummary::fromCook(cook);
    EXPECT_EQ(summary.items[0].stallLength, 3 * 3600);
    const QList<QString> lines = summaryLines(summary.metrics(TemperatureUnit::fahrenheit));
    EXPECT_TRUE(lines.contains(u"Brisket target | Not reached · peak 205°F | target"_s));
    EXPECT_FALSE(std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) { return line.startsWith(u"Setpoint changes"_s); }));

    // A target that a read-out shows as a dash is no target: never reached at once, nor missed.
    cook.foodItems.front().target = -std::numeric_limits<double>::infinity();
    const QList<QString> wild = summaryLines(CookSummary::fromCook(cook).metrics(TemperatureUnit::fahrenheit));
    EXPECT_FALSE(std::any_of(wild.cbegin(), wild.cend(), [](const QString &line) { return line.endsWith(u"| target"_s); }))
        << wild.join(u"; "_s).toStdString();
}

TEST(CookSummary, CoverageCountsRecordedGapsAndUncoveredSilencesOnce)
{
    Cook cook = analysis_test::cook(u"c"_s, noon, {}, CookState::live);
    EXPECT_EQ(CookSummary::fromCook(cook).coverage, 1);
    EXPECT_TRUE(CookSummary::fromCook(cook).items.isEmpty());
    EXPECT_FALSE(CookSummary::fromCook(cook).isFinal);

    // A 10-minute recorded gap inside a silence of nearly 50 minutes, which it stands for, and a
    // 40-second silence.
    for (const std::chrono::seconds at : {0s, 30s, 3000s, 3040s})
        cook.readings.append(analysis_test::reading(noon + at, 225));
    cook.gaps = {DateInterval{noon + 35min, noon + 45min}};
    EXPECT_EQ(unrecordedTime(cook), 600 + 40);
    EXPECT_DOUBLE_EQ(CookSummary::fromCook(cook).coverage, 1 - 640.0 / 3040);
    // A silence with no gap inside it counts in full.
    cook.gaps.clear();
    EXPECT_EQ(unrecordedTime(cook), 49 * 60 + 30 + 40);
}

// The recorded cook as the service thins a long history: a point every ten minutes, with the wrap
// marked four minutes past one.
TEST(CookSummary, AThinnedHistoryCountsAsRecordedBetweenItsPoints)
{
    const Cook full = summaryCook();
    Cook thinned = full;
    thinned.readings = ReadingList();
    for (qsizetype at = 0; at < full.readings.size(); at += 20)
        thinned.readings.append(full.readings[at]);
    thinned.marks[2].time += 4min;
    thinned.historyResolutionMs = 600'000;
    thinned.historyEnd = noon;

    const CookSummary summary = CookSummary::fromCook(thinned);
    EXPECT_EQ(summary.coverage, 1);
    ASSERT_TRUE(summary.pitAverage);
    EXPECT_NEAR(*summary.pitAverage, *CookSummary::fromCook(full).pitAverage, 2);
    ASSERT_EQ(summary.items.size(), 1);
    EXPECT_EQ(summary.items[0].wrap, 160);
    EXPECT_EQ(summary.items[0].final, 205);

    // The same points with the fine limits of live readings: every step a gap.
    Cook unknown = thinned;
    unknown.historyResolutionMs = 0;
    EXPECT_FALSE(CookSummary::fromCook(unknown).pitAverage);
    EXPECT_FALSE(CookSummary::fromCook(unknown).items[0].wrap);
    EXPECT_LT(CookSummary::fromCook(unknown).coverage, 0.1);
}

// A running cook: the thinned history, then live readings a second apart with one 40-second
// silence among them, which still counts as one.
TEST(CookSummary, ASilenceAmongLiveReadingsAfterAThinnedHistoryStaysASilence)
{
    Cook cook = analysis_test::cook(u"c"_s, noon - 10h, {}, CookState::live);
    for (int point = 0; point < 60; ++point)
        cook.readings.append(analysis_test::reading(noon - 10h + 10min * point, 225));
    cook.historyResolutionMs = 600'000;
    cook.historyEnd = noon;
    for (int second = 1; second <= 600; ++second)
        cook.readings.append(analysis_test::reading(noon + 1s * (second < 300 ? second : second + 39), 225));
    EXPECT_EQ(unrecordedTime(cook), 40);
    EXPECT_TRUE(CookSummary::fromCook(cook).pitAverage);
}

TEST(CookSummary, TwoProbesOfOneNameGiveMetricsOfOneLabel)
{
    Cook twin = analysis_test::cook(u"t"_s, noon, {analysis_test::reading(noon, 225, {150, 160})});
    twin.probeLabels = {u"Point"_s, u"Point"_s};
    const QList<CookSummary::Metric> metrics = CookSummary::fromCook(twin).metrics(TemperatureUnit::fahrenheit);
    ASSERT_GE(metrics.size(), 4);
    EXPECT_EQ(metrics[2].label, u"Point final"_s);
    EXPECT_EQ(metrics[3].label, u"Point final"_s);
    EXPECT_NE(metrics[2].value, metrics[3].value);
}

} // namespace

} // namespace cinderly
