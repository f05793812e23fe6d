#include "Cinderly/Analysis/ChartFrame.h"
#include "Cinderly/Domain/Cook.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

const Date frameStart{std::chrono::milliseconds(1'750'000'000'000)};

Reading frameReading(std::chrono::seconds at, std::optional<double> grill, QList<std::optional<double>> probes = {},
                     std::optional<double> setpoint = std::nullopt)
{
    Reading reading;
    reading.time = frameStart + at;
    reading.grill = grill;
    reading.setpoint = setpoint;
    reading.probes = std::move(probes);
    return reading;
}

Cook frameCook(std::initializer_list<Reading> readings)
{
    Cook cook;
    cook.id = u"c1"_s;
    cook.startedAt = frameStart;
    cook.readings = ReadingList(readings.begin(), readings.end());
    return cook;
}

DateInterval frameRange(std::chrono::seconds from, std::chrono::seconds to)
{
    return {frameStart + from, frameStart + to};
}

QStringList segmentsOf(const ChartFrame &frame, const QString &series)
{
    QStringList segments;
    for (const ChartPoint &point : frame.points) {
        if (point.series == series)
            segments.append(point.segment);
    }
    return segments;
}

TEST(ChartFrame, ACookWithoutReadingsHasTheDefaultDomainAndOnlyItsOwnGaps)
{
    Cook cook = frameCook({});
    cook.gaps = {{frameStart + 10min, frameStart + 20min}, {frameStart + 5h, frameStart + 6h}};
    const ChartFrame frame = ChartFrame::fromCook(cook, frameRange(0s, 2h), TemperatureUnit::fahrenheit, 60);
    EXPECT_TRUE(frame.points.isEmpty());
    EXPECT_TRUE(frame.stops.isEmpty());
    EXPECT_FALSE(frame.lastReadingAt);
    EXPECT_EQ(frame.gaps, (QList<DateInterval>{cook.gaps.front()}));
    EXPECT_EQ(frame.series, (QList<ChartFrame::Series>{{u"grill"_s, u"Grill"_s}, {u"setpoint"_s, u"Set"_s}}));
    EXPECT_EQ(frame.bucketSeconds, 120);
    EXPECT_EQ(std::tuple(frame.yLower, frame.yUpper, frame.yStride), std::tuple(75.0, 300.0, 50.0));

    const ChartFrame celsius = ChartFrame::fromCook(cook, frameRange(0s, 2h), TemperatureUnit::celsius, 60);
    EXPECT_EQ(std::tuple(celsius.yLower, celsius.yUpper, celsius.yStride), std::tuple(20.0, 150.0, 30.0));
}

TEST(ChartFrame, BucketWidthsFollowTheSpanAndBudget)
{
    const Cook cook = frameCook({});
    struct Row { std::chrono::seconds span; std::int64_t budget; double seconds; };
    for (const Row &row : {Row{2h, 60, 120}, Row{10min, 60, 10}, Row{30s, 60, 5}, Row{30s, 12, 5}}) {
        SCOPED_TRACE(row.span.count());
        EXPECT_EQ(ChartFrame::fromCook(cook, frameRange(0s, row.span), TemperatureUnit::fahrenheit, row.budget).bucketSeconds,
                  row.seconds);
    }
}

TEST(ChartFrame, SilencesOverThirtySecondsBreakTheLineAndLongOnesAreListed)
{
    // 30 s apart stays one line; 31 s and 181 s break it, and only the second is a long gap.
    const Cook cook = frameCook({frameReading(0s, 200), frameReading(30s, 201), frameReading(61s, 202), frameReading(242s, 203),
                                 frameReading(262s, 204)});
    const ChartFrame frame = ChartFrame::fromCook(cook, frameRange(0s, 10min), TemperatureUnit::fahrenheit, 600);
    EXPECT_EQ(segmentsOf(frame, u"grill"_s), (QStringList{u"grill#0"_s, u"grill#0"_s, u"grill#1"_s, u"grill#2"_s, u"grill#2"_s}));
    const QList<DateInterval> found{{frameStart + 30s, frameStart + 61s}, {frameStart + 61s, frameStart + 242s}};
    EXPECT_EQ(frame.gaps, found);
    EXPECT_EQ(frame.longGaps, (QList<DateInterval>{found.back()}));
    EXPECT_EQ(frame.stops.size(), 5);
    EXPECT_EQ(frame.lastReadingAt, frameStart + 262s);
}

// The widget's last two hours of a running cook whose history the service thinned to two
// minutes: its points are one line with no found gap, and the live readings after it break at a
// silence of their own.
TEST(ChartFrame, AThinnedHistoryIsOneLineAndALiveSilenceStillBreaksIt)
{
    Cook cook = frameCook({});
    for (int point = 0; point < 60; ++point)
        cook.readings.append(frameReading(2min * point, 225));
    cook.historyResolutionMs = 120'000;
    cook.historyEnd = frameStart + 2h;
    for (const std::chrono::seconds at : {2h + 1s, 2h + 2s, 2h + 40s, 2h + 41s})
        cook.readings.append(frameReading(at, 226));
    const ChartFrame frame = ChartFrame::fromCook(cook, frameRange(0s, 2h + 1min), TemperatureUnit::fahrenheit, 60);
    const QStringList segments = segmentsOf(frame, u"grill"_s);
    ASSERT_GT(segments.size(), 40);
    EXPECT_EQ(segments.count(u"grill#0"_s), segments.size() - 1);
    EXPECT_EQ(segments.back(), u"grill#1"_s);
    EXPECT_EQ(frame.gaps, (QList<DateInterval>{{frameStart + 2h + 2s, frameStart + 2h + 40s}}));
}

TEST(ChartFrame, ARecordedGapBreaksTheLineWithoutAFoundGap)
{
    Cook cook = frameCook({frameReading(0s, 200), frameReading(100s, 200)});
    cook.gaps = {{frameStart + 10s, frameStart + 90s}};
    const ChartFrame frame = ChartFrame::fromCook(cook, frameRange(0s, 10min), TemperatureUnit::fahrenheit, 600);
    EXPECT_EQ(segmentsOf(frame, u"grill"_s), (QStringList{u"grill#0"_s, u"grill#1"_s}));
    EXPECT_EQ(frame.gaps, cook.gaps);
}

TEST(ChartFrame, TheSetpointCarriesOnAndAProbeDropoutStartsASubSegment)
{
    const Cook cook = frameCook({frameReading(0s, 200, {150}, 225), frameReading(10s, 201, {std::nullopt}),
                                 frameReading(20s, 202, {152})});
    const ChartFrame frame = ChartFrame::fromCook(cook, frameRange(0s, 1min), TemperatureUnit::fahrenheit, 12);
    EXPECT_EQ(segmentsOf(frame, u"setpoint"_s).size(), 3);
    EXPECT_EQ(frame.points.at(4).series, u"setpoint"_s);
    EXPECT_EQ(frame.points.at(4).value, 225);
    EXPECT_EQ(segmentsOf(frame, u"probe-0"_s), (QStringList{u"probe-0#0.0"_s, u"probe-0#0.1"_s}));
}

TEST(ChartFrame, ReadingsOfABucketAreAveragedAtTheirMeanTime)
{
    const Cook cook = frameCook({frameReading(0s, 200), frameReading(10s, 210), frameReading(130s, 220)});
    const ChartFrame frame = ChartFrame::fromCook(cook, frameRange(0s, 2h), TemperatureUnit::fahrenheit, 60);
    ASSERT_EQ(frame.points.size(), 2);
    EXPECT_EQ(frame.points.at(0).time, frameStart + 5s);
    EXPECT_EQ(frame.points.at(0).value, 205);
    EXPECT_EQ(frame.points.at(1).id, 1);
    // Two hours in 120-second buckets.
    EXPECT_EQ(std::tuple(frame.yLower, frame.yUpper), std::tuple(175.0, 250.0));
}

TEST(ChartFrame, HiddenSeriesLeaveTheirPointsAndDomainButKeepStopsAndTheList)
{
    Cook cook = frameCook({frameReading(0s, 400, {150})});
    cook.foodItems = {FoodItem{.id = u"f"_s, .probeIndex = 0, .target = 203}};
    const ChartFrame frame = ChartFrame::fromCook(cook, frameRange(0s, 1min), TemperatureUnit::fahrenheit, 12, {u"grill"_s});
    EXPECT_EQ(frame.stops.size(), 1);
    EXPECT_EQ(frame.points.size(), 1);
    EXPECT_EQ(frame.series.front().id, u"grill"_s);
    EXPECT_EQ(frame.series.back().id, u"probe-0"_s);
    // 150 to the target of 203.
    EXPECT_EQ(std::tuple(frame.yLower, frame.yUpper, frame.yStride), std::tuple(125.0, 225.0, 25.0));
}

TEST(ChartFrame, YDomainsInCelsius)
{
    struct Row { double low; double high; double lower; double upper; double stride; };
    for (const Row &row : {Row{3, 60, 0, 70, 20}, Row{-5, 60, -20, 70, 20}}) {
        SCOPED_TRACE(row.low);
        const double toF = 9.0 / 5.0;
        const Cook cook = frameCook({frameReading(0s, row.low * toF + 32), frameReading(10s, row.high * toF + 32)});
        const ChartFrame frame = ChartFrame::fromCook(cook, frameRange(0s, 1min), TemperatureUnit::celsius, 60);
        EXPECT_EQ(std::tuple(frame.yLower, frame.yUpper, frame.yStride), std::tuple(row.lower, row.upper, row.stride));
    }
}

} // namespace

} // namespace cinderly
