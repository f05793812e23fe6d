#include "Cinderly/Analysis/CompareChart.h"

#include "AnalysisFixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

using analysis_test::noon;

// `count` readings `every` apart from noon, probe 0 and 1 and the grill all reporting.
Cook comparedCook(const QString &id, qsizetype count, std::chrono::seconds every = 10s)
{
    Cook cook = analysis_test::cook(id, noon);
    for (qsizetype i = 0; i < count; ++i)
        cook.readings.append(analysis_test::reading(noon + every * i, 212, {100.0 + double(i), 50}));
    return cook;
}

QList<CompareChart::Line> linesOf(const QList<CompareChart::Line> &lines, std::int64_t cook, const QString &series)
{
    QList<CompareChart::Line> found;
    for (const CompareChart::Line &line : lines) {
        if (line.cookIndex == cook && line.series == series)
            found.append(line);
    }
    return found;
}

TEST(CompareChart, LongCooksAreThinnedByAStrideOfEveryFourHundredReadings)
{
    struct Row { qsizetype readings; qsizetype points; double secondHours; };
    for (const Row &row : {Row{399, 399, 10.0 / 3600}, Row{400, 400, 10.0 / 3600}, Row{799, 799, 10.0 / 3600},
                           Row{800, 400, 20.0 / 3600}, Row{1199, 600, 20.0 / 3600}, Row{1200, 400, 30.0 / 3600}}) {
        SCOPED_TRACE(row.readings);
        const QList<CompareChart::Line> lines =
            CompareChart::lines({comparedCook(u"c"_s, row.readings)}, CompareChart::AlignMode::start, false, TemperatureUnit::fahrenheit);
        EXPECT_EQ(lines.size(), row.points);
        EXPECT_DOUBLE_EQ(lines[1].hours, row.secondHours);
        // Ten seconds apart never breaks a line, at any stride.
        EXPECT_EQ(lines.back().segment, 0);
    }
}

TEST(CompareChart, TheGapLimitGrowsWithTheStride)
{
    // At stride 1 the limit is 30 s; at strides 2 and 3 it is 40 s and 60 s, so used readings that
    // lie just further apart than that break the line at every step.
    struct Row { qsizetype readings; std::chrono::seconds every; std::int64_t lastSegment; };
    for (const Row &row : {Row{10, 30s, 0}, Row{10, 31s, 9}, Row{800, 20s, 0}, Row{800, 21s, 399}, Row{1200, 20s, 0},
                           Row{1200, 21s, 399}}) {
        SCOPED_TRACE(testing::Message() << row.readings << " every " << row.every.count());
        const QList<CompareChart::Line> lines = CompareChart::lines({comparedCook(u"c"_s, row.readings, row.every)},
                                                                    CompareChart::AlignMode::start, false, TemperatureUnit::fahrenheit);
        EXPECT_EQ(lines.back().segment, row.lastSegment);
    }
}

// Three days thinned by the service to ten minutes, then an hour of live readings a second apart:
// so many readings that only every tenth is used, the history's points then an hour and forty
// minutes apart. Both parts are one line, and a silence among the live readings still breaks it.
TEST(CompareChart, AThinnedHistoryAndTheLiveReadingsAfterItAreOneLine)
{
    Cook cook = comparedCook(u"c"_s, 0);
    for (int point = 0; point < 432; ++point)
        cook.readings.append(analysis_test::reading(noon + 10min * point, 225, {40.0 + point / 6.0}));
    const Date historyEnd = noon + 72h;
    cook.historyResolutionMs = 600'000;
    cook.historyEnd = historyEnd;
    for (int second = 1; second <= 3600; ++second)
        cook.readings.append(analysis_test::reading(historyEnd + 1s * second, 225, {112}));
    ASSERT_EQ(cook.readings.size() / 400, 10);
    const auto lastSegment = [](const Cook &compared) {
        return linesOf(CompareChart::lines({compared}, CompareChart::AlignMode::start, true, TemperatureUnit::fahrenheit), 0,
                       u"probe"_s)
            .back()
            .segment;
    };
    EXPECT_EQ(lastSegment(cook), 0);

    Cook silent = cook;
    silent.readings = ReadingList(cook.readings.begin(), cook.readings.end() - 1800);
    for (int second = 2400; second < 4200; ++second)
        silent.readings.append(analysis_test::reading(historyEnd + 1s * second, 225, {112}));
    EXPECT_EQ(lastSegment(silent), 1);

    // Read with the limits of live readings, the history falls apart into single points.
    Cook unknown = cook;
    unknown.historyEnd.reset();
    EXPECT_GT(lastSegment(unknown), 40);
}

TEST(CompareChart, ReadingsBeforeTheTimeZeroCountOnlyForTheGapTest)
{
    Cook cook = comparedCook(u"c"_s, 0);
    cook.readings.append(analysis_test::reading(noon, 200, {100}));
    cook.readings.append(analysis_test::reading(noon + 2min, 200, {101}));
    cook.readings.append(analysis_test::reading(noon + 3min, 200, {102}));
    cook.marks = {Mark{.id = u"m"_s, .time = noon + 1min, .kind = u"on-smoker"_s}};
    const QList<CompareChart::Line> lines = CompareChart::lines({cook}, CompareChart::AlignMode::onSmoker, true, TemperatureUnit::celsius);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], (CompareChart::Line{0, u"probe"_s, 1, 1.0 / 60, (101.0 - 32) * 5 / 9}));
    EXPECT_EQ(lines[1].series, u"grill"_s);
    EXPECT_EQ(lines[1].value, (200.0 - 32) * 5 / 9);
    EXPECT_EQ(CompareChart::alignmentStart(cook, CompareChart::AlignMode::start), noon);
    EXPECT_EQ(CompareChart::alignmentStart(cook, CompareChart::AlignMode::onSmoker), noon + 1min);
}

TEST(CompareChart, EachCookPlotsTheProbeOfTheFirstCooksFood)
{
    Cook first = comparedCook(u"a"_s, 3);
    first.foodItems = {FoodItem{.id = u"f"_s, .foodType = u"brisket"_s, .probeIndex = 1}};
    Cook matching = comparedCook(u"b"_s, 3);
    matching.foodItems = {FoodItem{.id = u"x"_s, .foodType = u"ribs"_s, .probeIndex = 0},
                          FoodItem{.id = u"y"_s, .foodType = u"brisket"_s, .probeIndex = 1}};
    Cook matchWithoutProbe = comparedCook(u"c"_s, 3);
    matchWithoutProbe.foodItems = {FoodItem{.id = u"x"_s, .foodType = u"ribs"_s, .probeIndex = 1},
                                   FoodItem{.id = u"y"_s, .foodType = u"brisket"_s}};
    Cook noFood = comparedCook(u"d"_s, 3);
    Cook unplugged = comparedCook(u"e"_s, 3);
    unplugged.foodItems = {FoodItem{.id = u"x"_s, .foodType = u"brisket"_s, .probeIndex = 5}};
    const QList<CompareChart::Line> lines = CompareChart::lines({first, matching, matchWithoutProbe, noFood, unplugged},
                                                                CompareChart::AlignMode::start, true, TemperatureUnit::fahrenheit);
    // Probe 1 reads 50 throughout, probe 0 starts at 100.
    EXPECT_EQ(linesOf(lines, 0, u"probe"_s).front().value, 50);
    EXPECT_EQ(linesOf(lines, 1, u"probe"_s).front().value, 50);
    EXPECT_EQ(linesOf(lines, 2, u"probe"_s).front().value, 50);
    EXPECT_EQ(linesOf(lines, 3, u"probe"_s).front().value, 100);
    // A probe beyond the reading's slots gives no probe point; the grill still comes.
    EXPECT_TRUE(linesOf(lines, 4, u"probe"_s).isEmpty());
    EXPECT_EQ(linesOf(lines, 4, u"grill"_s).size(), 3);
}

TEST(CompareChart, CooksOfDifferentLengthsFollowEachOtherInListOrder)
{
    for (const qsizetype cooks : {2, 4}) {
        SCOPED_TRACE(cooks);
        QList<Cook> list;
        for (qsizetype i = 0; i < cooks; ++i)
            list.append(comparedCook(QString::number(i), 300 + 700 * i));
        const QList<CompareChart::Line> lines = CompareChart::lines(list, CompareChart::AlignMode::start, true, TemperatureUnit::fahrenheit);
        std::int64_t previous = 0;
        for (const CompareChart::Line &line : lines) {
            EXPECT_GE(line.cookIndex, previous);
            previous = line.cookIndex;
        }
        for (qsizetype i = 0; i < cooks; ++i) {
            EXPECT_LT(linesOf(lines, i, u"probe"_s).size(), 800);
            EXPECT_EQ(linesOf(lines, i, u"probe"_s).size(), linesOf(lines, i, u"grill"_s).size());
        }
        EXPECT_EQ(lines[0].series, u"probe"_s);
        EXPECT_EQ(lines[1].series, u"grill"_s);
    }
}

TEST(CompareChart, PinsMarkEveryMarkFromTheTimeZeroOn)
{
    Cook cook = comparedCook(u"c"_s, 1);
    cook.marks = {Mark{.id = u"early"_s, .time = noon - 1min, .kind = u"note"_s},
                  Mark{.id = u"zero"_s, .time = noon, .kind = u"wrapped"_s},
                  Mark{.id = u"auto"_s, .time = noon + 1h, .kind = u"stall-started"_s, .isAutomatic = true},
                  Mark{.id = u"odd"_s, .time = noon + 2h, .kind = u"Wrapped"_s}};
    EXPECT_EQ(CompareChart::pins({comparedCook(u"x"_s, 0), cook}, CompareChart::AlignMode::start, true),
              (QList<CompareChart::Pin>{{u"1-zero"_s, 1, 0, u"shippingbox"_s, false},
                                        {u"1-auto"_s, 1, 1, u"pause.circle"_s, true},
                                        {u"1-odd"_s, 1, 2, u"bookmark"_s, false}}));
    EXPECT_EQ(CompareChart::pins({cook}, CompareChart::AlignMode::start, false).size(), 2);
}

TEST(CompareChart, ALinePointIsNamedByItsCookSeriesSegmentAndHours)
{
    EXPECT_EQ((CompareChart::Line{1, u"probe"_s, 0, 2.5, 0}).id(), u"1-probe-0-2.5"_s);
    EXPECT_EQ((CompareChart::Line{0, u"grill"_s, 1, 3, 0}).id(), u"0-grill-1-3.0"_s);
    EXPECT_EQ((CompareChart::Line{0, u"grill"_s, 1, 0.1 + 0.2, 0}).id(), u"0-grill-1-0.30000000000000004"_s);
    EXPECT_EQ(platform::json::fromRawValue<CompareChart::AlignMode>(u"onSmoker"), CompareChart::AlignMode::onSmoker);
    EXPECT_EQ(platform::json::fromRawValue<CompareChart::AlignMode>(u"smoker"), std::nullopt);
}

} // namespace

} // namespace cinderly
