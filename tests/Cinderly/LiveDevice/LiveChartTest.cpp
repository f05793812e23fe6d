/*
 * Checks the numbers behind the live chart without painting anything: its time and temperature
 * ranges, grid lines, ticks and thinned series, and the texts and axis description meant for
 * assistive technologies. The cooks come from chartCook, which lays readings at a fixed interval
 * from chartStart; a test passes one on with a unit, a present moment and an optional window in
 * seconds. Where single readings must differ, they are copied to a QList, changed there and built
 * into a new ReadingList. Temperatures are stored in Fahrenheit and converted only for display,
 * and the tests share no state but the constant start.
 */
#include "Cinderly/LiveDevice/LiveChartDescriptor.h"
#include "Cinderly/LiveDevice/LiveChartFrame.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace livedevicetest {
namespace {

using cinderly::Cook;
using cinderly::CookState;
using cinderly::Date;
using cinderly::Reading;
using cinderly::TemperatureUnit;

// This moment lies 400 s past a whole half hour, so a recording's start is not itself a tick and a
// tick test can't pass by falling on it.
const Date chartStart = Date(1'750'000'000'000ms);

// The last reading lies at (readings - 1) * every, not at readings * every: ten readings 5 s apart
// end at 45 s. With a count of 0 the cook has a start and a probe label but no reading. The
// setpoint stays at 225 and the probe at 150 whatever `grill` is, so these two still take part in
// the temperature range.
Cook chartCook(CookState state, int readings, std::chrono::seconds every, double grill = 225)
{
    Cook cook;
    cook.id = u"cook-1"_s;
    cook.smokerName = u"Backyard"_s;
    cook.state = state;
    cook.startedAt = chartStart;
    cook.probeLabels = {u"Probe 1"_s};
    for (int index = 0; index < readings; ++index) {
        Reading reading;
        reading.time = chartStart + index * every;
        reading.grill = grill;
        reading.setpoint = 225;
        reading.probes = {150.0};
        cook.readings.append(reading);
    }
    return cook;
}

// The present is an hour after the reading, yet the end stays at the reading, because a stopped
// recording doesn't follow the clock. With a single reading the span would be zero and nothing
// could be scaled to it; ten minutes stand in, and the 48 s of room after the end are 8 % of those
// 600 s.
TEST(LiveChartFrame, AStoppedRecordingOfOneReadingSpansTenMinutesAndEndsFortyEightSecondsOn)
{
    const Cook cook = chartCook(CookState::stopped, 1, 5s);
    const cinderly::LiveChartFrame frame =
        cinderly::liveChartFrame(cook, TemperatureUnit::fahrenheit, chartStart + 1h, std::nullopt);
    EXPECT_FALSE(frame.following);
    EXPECT_EQ(frame.start, chartStart);
    EXPECT_EQ(frame.end, chartStart);
    EXPECT_EQ(frame.axisEnd, chartStart + 48s);
    EXPECT_TRUE(frame.projections.isEmpty());
}

// A reading stamped after now, by a clock a little ahead, moves the end with it: nothing is drawn
// past the Now line. An earlier one leaves the end at now.
TEST(LiveChartFrame, AFollowedRecordingEndsAtNowOrAtANewerReading)
{
    const Cook cook = chartCook(CookState::live, 10, 5s);
    const Date newest = cook.readings.last().time;
    EXPECT_EQ(cinderly::liveChartFrame(cook, TemperatureUnit::fahrenheit, newest - 3s, 7200).end, newest);
    EXPECT_EQ(cinderly::liveChartFrame(cook, TemperatureUnit::fahrenheit, newest + 3s, 7200).end, newest + 3s);
    // The spoken description must apply the same rule as the drawn frame: with the clock 3 s
    // behind the newest reading, its time axis ends where it does with the clock exactly on it.
    EXPECT_EQ(cinderly::liveChartDescriptor(cook, TemperatureUnit::fahrenheit, 7200, newest - 3s).xAxis.upperBound,
              cinderly::liveChartDescriptor(cook, TemperatureUnit::fahrenheit, 7200, newest).xAxis.upperBound);
}

// However far one reading lies, the grid keeps a dozen lines or so, a whole multiple of the step
// apart (as near as doubles that far out come), and the bottom of the range gets none.
TEST(LiveChartFrame, AWideRangeThinsItsGridToAHandfulOfLines)
{
    // The extremes go both up and down and come in both units; the last row is a plain 900 °F,
    // where thinning already sets in without any huge number.
    const struct
    {
        TemperatureUnit unit;
        double grill;
    } rows[] = {{TemperatureUnit::fahrenheit, 1e15}, {TemperatureUnit::celsius, 1e15}, {TemperatureUnit::fahrenheit, 9e18},
                {TemperatureUnit::celsius, -9e18}, {TemperatureUnit::fahrenheit, 900}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.grill);
        Cook cook = chartCook(CookState::live, 10, 5s);
        QList<Reading> readings(cook.readings.begin(), cook.readings.end());
        // Just one reading in the middle is extreme, so the range runs from ordinary values to
        // that one.
        readings[4].grill = row.grill;
        cook.readings = cinderly::ReadingList(readings.cbegin(), readings.cend());
        const cinderly::LiveChartFrame frame = cinderly::liveChartFrame(cook, row.unit, chartStart + 60s, std::nullopt);
        // Fatal on purpose: the stride below reads the first two lines, which a shorter list
        // wouldn't have.
        ASSERT_GE(frame.gridValues.size(), 2);
        EXPECT_LE(frame.gridValues.size(), 13);
        const double stride = frame.gridValues[1] - frame.gridValues[0];
        // The tolerance grows with the stride because neighbouring doubles near 9e18 are 1024
        // apart; a fixed small tolerance would fail there on rounding alone.
        EXPECT_NEAR(std::round(stride / frame.step) * frame.step, stride, stride * 1e-12) << stride;
        EXPECT_GT(frame.gridValues.first(), frame.yLow);
        EXPECT_LE(frame.gridValues.last(), frame.yHigh);
    }
}

// Every line of the grid for what a grill and its probes read, up to 500 °F or 260 °C, in both
// units; only past that is the grid thinned.
TEST(LiveChartFrame, KeepsEveryGridLineOfAGrillsRange)
{
    // The lines follow from the range, which reaches 12 °F below the lowest value and 14 °F above
    // the highest. For the 260 °C grill that is 27.2 to 514 °F, or -2.7 to 267.8 °C: the bottom
    // drops to -25 and gets no line, so the lines run from 0 to 250. At 700 °F a step of 50 would
    // give 14 lines up to 700; keeping every other one leaves 7.
    const struct
    {
        const char *name;
        TemperatureUnit unit;
        double grill;
        double probe;
        QList<double> lines;
    } rows[] = {
        {"a 300 °F grill, a probe fresh from the fridge", TemperatureUnit::fahrenheit, 300, 38, {50, 100, 150, 200, 250, 300}},
        {"a 121 °C smoke in Celsius", TemperatureUnit::celsius, 250, 38, {0, 25, 50, 75, 100, 125}},
        {"a 500 °F grill", TemperatureUnit::fahrenheit, 500, 40, {50, 100, 150, 200, 250, 300, 350, 400, 450, 500}},
        {"a 260 °C grill", TemperatureUnit::celsius, 500, 39.2, {0, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250}},
        {"a 550 °F grill", TemperatureUnit::fahrenheit, 550, 40, {50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550}},
        {"past a grill's range, every other line", TemperatureUnit::fahrenheit, 700, 40, {100, 200, 300, 400, 500, 600, 700}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Cook cook = chartCook(CookState::stopped, 10, 60s, row.grill);
        QList<Reading> readings(cook.readings.begin(), cook.readings.end());
        for (Reading &reading : readings)
            reading.probes = {row.probe};
        cook.readings = cinderly::ReadingList(readings.cbegin(), readings.cend());
        EXPECT_EQ(cinderly::liveChartFrame(cook, row.unit, chartStart, std::nullopt).gridValues, row.lines);
    }
}

TEST(LiveChartFrame, TheTemperatureRangeAndItsGridInBothUnits)
{
    // Grill and setpoint 225, probe 150: 138 to 239 °F.
    const Cook cook = chartCook(CookState::live, 10, 5s);
    const cinderly::LiveChartFrame fahrenheit =
        cinderly::liveChartFrame(cook, TemperatureUnit::fahrenheit, chartStart + 60s, std::nullopt);
    // Only the bottom is rounded, down to a multiple of the 50 degree step: 138 becomes 100, while
    // 239 stays as it is.
    EXPECT_EQ(fahrenheit.yLow, 100);
    EXPECT_EQ(fahrenheit.yHigh, 239);
    // The bottom value gets no line.
    EXPECT_EQ(fahrenheit.gridValues, (QList<double>{150, 200}));
    EXPECT_TRUE(fahrenheit.following);
    EXPECT_EQ(fahrenheit.end, chartStart + 60s);

    const cinderly::LiveChartFrame celsius =
        cinderly::liveChartFrame(cook, TemperatureUnit::celsius, chartStart + 60s, std::nullopt);
    // The step is chosen per unit, not converted: 138 °F is 58.9 °C and drops to 50, the top is
    // 115 °C, and the next line, 125, would lie above it.
    EXPECT_EQ(celsius.step, 25);
    EXPECT_EQ(celsius.yLow, 50);
    EXPECT_DOUBLE_EQ(celsius.yHigh, (239.0 - 32) * 5 / 9);
    EXPECT_EQ(celsius.gridValues, (QList<double>{75, 100}));

    // A grid value landing exactly on the top is drawn: values 236 + 14 = 250.
    const Cook exact = chartCook(CookState::stopped, 2, 5s, 236);
    const cinderly::LiveChartFrame top = cinderly::liveChartFrame(exact, TemperatureUnit::fahrenheit, chartStart, std::nullopt);
    EXPECT_EQ(top.yHigh, 250);
    EXPECT_EQ(top.gridValues.last(), 250);
}

TEST(LiveChartFrame, AWindowOfTwoHoursOnAShortRecordingStartsAtTheFirstReading)
{
    // 360 readings cover just under half an hour, so two hours before now lies ahead of the first
    // reading, and the frame starts at that reading instead of showing an empty stretch.
    const Cook shortCook = chartCook(CookState::live, 360, 5s);
    const cinderly::LiveChartFrame frame =
        cinderly::liveChartFrame(shortCook, TemperatureUnit::fahrenheit, chartStart + 30min, 7200);
    EXPECT_EQ(frame.start, chartStart);
    EXPECT_EQ(frame.firstVisible, 0);

    // Four hours of readings, of which the window cuts off the first two. The cut falls exactly on
    // reading 1440 (1440 * 5 s = 2 h), and a reading on the edge counts as visible.
    const Cook longCook = chartCook(CookState::live, 4 * 720, 5s);
    const Date now = chartStart + 4h;
    const cinderly::LiveChartFrame windowed = cinderly::liveChartFrame(longCook, TemperatureUnit::fahrenheit, now, 7200);
    EXPECT_EQ(windowed.start, now - 2h);
    EXPECT_EQ(longCook.readings[windowed.firstVisible].time, now - 2h);
    // Ticks are whole half hours counted from 2001 and lie inside the axis.
    for (const Date tick : windowed.ticks) {
        EXPECT_GE(tick, windowed.start);
        EXPECT_LT(tick, windowed.axisEnd);
        // 978'307'200 is the start of 2001 in seconds since 1970. The window starts 400 s past a
        // half hour, so its first possible tick comes 1400 s after the start.
        EXPECT_EQ((cinderly::millisecondsSince1970(tick) / 1000 - 978'307'200) % 1800, 0);
    }
}

TEST(LiveChartFrame, SeriesKeepEveryValueBelowTwoHundredElseAStrideAndAlwaysTheLast)
{
    struct Case
    {
        qsizetype count;
        qsizetype kept;
        qsizetype second;
    };
    // The last index is appended even where the stride already ended on it: 199 values give 0 to
    // 198 and 198 once more, 200 entries, and a single value gives 0 twice. 400 values take every
    // second one, 0 to 398, and then 399, which makes 201.
    for (const Case c : {Case{199, 200, 1}, Case{400, 201, 2}, Case{1, 2, 0}}) {
        const QList<qsizetype> indices = cinderly::liveSeriesIndices(c.count);
        EXPECT_EQ(indices.size(), c.kept) << c.count;
        EXPECT_EQ(indices.last(), c.count - 1) << c.count;
        EXPECT_EQ(indices[1], c.second) << c.count;
    }
    EXPECT_TRUE(cinderly::liveSeriesIndices(0).isEmpty());
}

TEST(LiveChartFrame, LargerLabelsWidenTheMarginsAndSpaceTheTimeLabelsFurther)
{
    const Cook cook = chartCook(CookState::stopped, 400, 30s);
    cinderly::LiveChartFrame frame = cinderly::liveChartFrame(cook, TemperatureUnit::fahrenheit, chartStart + 4h, std::nullopt);
    const qreal width = 600;
    const qreal height = 230;
    EXPECT_DOUBLE_EQ(frame.x(frame.start, width), 46);
    EXPECT_DOUBLE_EQ(frame.x(frame.axisEnd, width), width - 34);
    EXPECT_DOUBLE_EQ(frame.yDisplayed(frame.yLow, height), height - 28);
    EXPECT_DOUBLE_EQ(frame.yDisplayed(frame.yHigh, height), 30);
    const qsizetype standardLabels = cinderly::labelledTicks(frame, width).size();

    // The scale of the labels can be set on a finished frame: margins and label spacing are worked
    // out from k at each call, while the ranges and ticks stay as they were. All four margins
    // double, which narrows the plot from 520 to 440 pixels.
    frame.k = 2;
    EXPECT_DOUBLE_EQ(frame.x(frame.start, width), 92);
    EXPECT_DOUBLE_EQ(frame.x(frame.axisEnd, width), width - 68);
    EXPECT_DOUBLE_EQ(frame.yDisplayed(frame.yLow, height), height - 56);
    EXPECT_DOUBLE_EQ(frame.yDisplayed(frame.yHigh, height), 60);
    const QList<Date> spaced = cinderly::labelledTicks(frame, width);
    EXPECT_LT(spaced.size(), standardLabels);
    for (qsizetype index = 1; index < spaced.size(); ++index)
        EXPECT_GT(frame.x(spaced[index], width) - frame.x(spaced[index - 1], width), 140);
}

// Without a reading the value is an empty string rather than a sentence of dashes. The label
// depends on the window alone, not on how much the cook holds.
TEST(LiveChartFrame, SpeaksTheLatestReading)
{
    EXPECT_EQ(cinderly::liveChartAccessibleValue(chartCook(CookState::live, 0, 5s), TemperatureUnit::fahrenheit), QString());
    EXPECT_EQ(cinderly::liveChartAccessibleValue(chartCook(CookState::live, 2, 5s), TemperatureUnit::fahrenheit),
              u"grill 225 degrees Fahrenheit, set 225 degrees Fahrenheit, Probe 1 150 degrees Fahrenheit"_s);
    EXPECT_EQ(cinderly::liveChartAccessibleLabel(7200), u"Temperatures, the last two hours"_s);
    EXPECT_EQ(cinderly::liveChartAccessibleLabel(std::nullopt), u"Temperatures, the whole recording"_s);
}

TEST(LiveChartDescriptor, AxesAndSeriesForAssistiveTechnologies)
{
    // Without readings the axes still need a range that isn't empty: 0 to 300 degrees with 5 of
    // padding at each end, and 60 seconds of time. A single reading makes no series either, since
    // there is no course to describe.
    const cinderly::ChartDescriptor empty =
        cinderly::liveChartDescriptor(chartCook(CookState::live, 0, 5s), TemperatureUnit::fahrenheit, std::nullopt, chartStart);
    EXPECT_EQ(empty.yAxis.lowerBound, -5);
    EXPECT_EQ(empty.yAxis.upperBound, 305);
    EXPECT_EQ(empty.xAxis.upperBound - empty.xAxis.lowerBound, 60);
    EXPECT_TRUE(empty.series.isEmpty());
    EXPECT_TRUE(cinderly::liveChartDescriptor(chartCook(CookState::live, 1, 5s), TemperatureUnit::fahrenheit,
                                              std::nullopt, chartStart)
                    .series.isEmpty());

    // The present, ten hours on, must not show up in the result, as the recording is stopped. The
    // descriptor thins its points by its own rule: unlike liveSeriesIndices, it doesn't add the
    // last reading, so index 239 is left out of the points although the time axis reaches it.
    const Cook cook = chartCook(CookState::stopped, 240, 5s);
    const cinderly::ChartDescriptor chart =
        cinderly::liveChartDescriptor(cook, TemperatureUnit::celsius, std::nullopt, chartStart + 10h);
    ASSERT_EQ(chart.series.size(), 3);
    EXPECT_EQ(chart.series[0].name, u"Backyard, grill"_s);
    EXPECT_EQ(chart.series[1].name, u"Backyard, setpoint"_s);
    EXPECT_EQ(chart.series[2].name, u"Backyard, Probe 1"_s);
    // 240 points keep every second one, ending at index 238.
    EXPECT_EQ(chart.series[0].points.size(), 120);
    EXPECT_NEAR(chart.series[0].points[0].y(), 107.2, 0.05);
    // A stopped recording ends at its last reading, and the setpoint does not widen the axis.
    EXPECT_DOUBLE_EQ(chart.xAxis.upperBound - chart.xAxis.lowerBound, 239 * 5);
    // The 5 degrees of padding are added after the conversion, so they are Celsius degrees here:
    // 107.2 + 5.
    EXPECT_NEAR(chart.yAxis.upperBound, (225.0 - 32) * 5 / 9 + 5, 1e-9);
    EXPECT_EQ(cinderly::ChartDescriptor::describeTemperature(107.2), u"107 degrees"_s);
}

} // namespace
} // namespace livedevicetest
