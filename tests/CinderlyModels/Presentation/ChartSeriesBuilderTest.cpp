// Cook chart lines: segments cut by long steps, missing values and recorded gaps; live readings,
// gap events and trimming; the axes of the built data.

#include "CinderlyModels/Presentation/ChartSeriesBuilder.h"
#include "CinderlyModels/Presentation/SeriesBreaks.h"

#include <gtest/gtest.h>

#include <limits>

namespace chart_series_builder_test {

using namespace cinderly::models;

// Feeds ChartSeriesBuilder in two ways, from a whole recorded ReadingSeries and from live readings
// and events, and compares the ChartData it builds. Small helpers make the input, and runs()
// reduces a built line to the times of its segments, so a test can state where a line is cut
// without repeating values. Live tests depend on call order, because the builder keeps its samples
// and gaps between calls. The last tests check ChartData, its series kinds and gap bands, and
// breakThreshold directly.
constexpr auto F = TemperatureUnit::fahrenheit;
constexpr auto C = TemperatureUnit::celsius;

// Fills SeriesPoint by position, so the order of its fields matters here. The fourth field, the
// setpoint, stays empty, which keeps setpoint lines out of the tests that use this helper.
SeriesPoint point(std::int64_t t, std::optional<double> grill, std::vector<std::optional<double>> probes = {})
{
    return {t, 0, grill, std::nullopt, std::move(probes), std::nullopt};
}

// The default channel list holds only the pit, so points without probe values match it. The unit
// is fixed to Fahrenheit; a test that needs another one changes it on the returned series.
ReadingSeries series(std::vector<SeriesPoint> points, std::int64_t resolutionMs = 5'000, std::vector<Gap> gaps = {},
                     std::vector<QString> channels = {QStringLiteral("pit")})
{
    ReadingSeries s;
    s.resolutionMs = resolutionMs;
    s.unit = F;
    s.channels = std::move(channels);
    s.points = std::move(points);
    s.gaps = std::move(gaps);
    return s;
}

// The times of each segment of a kind.
std::vector<std::vector<std::int64_t>> runs(const ChartData &data, const ChartSeriesKind &kind)
{
    std::vector<std::vector<std::int64_t>> result;
    for (const ChartSegment &segment : data.segmentsOf(kind)) {
        // Segments of one kind must be numbered from 0 without holes, since the index becomes part
        // of the segment's id. A wrong number is reported, but the times are still collected.
        EXPECT_EQ(segment.index, int(result.size()));
        std::vector<std::int64_t> times;
        for (const ChartPoint &p : segment.points)
            times.push_back(p.time.milliseconds);
        result.push_back(times);
    }
    return result;
}

using Runs = std::vector<std::vector<std::int64_t>>;

TEST(ChartSeriesBuilder, cutsLinesByStepLengthMissingValuesAndGaps)
{
    struct Case
    {
        const char *name;
        ReadingSeries series;
        Runs grill;
    };
    // A step is cut only when it is longer than the threshold: 30'000 ms stays joined and 30'001
    // ms splits. A gap cuts a pair when the pair reaches into it. With a gap from 10'000 to
    // 20'000, the pairs 9'000 to 12'000, 12'000 to 15'000 and 15'000 to 21'000 are all cut, while
    // 21'000 to 22'000 is not. A pair that starts exactly at the gap's end is outside it. Unsorted
    // points and gaps must give the same result as sorted ones.
    const Case cases[] = {
        {"30 s apart at 5 s readings stay joined", series({point(0, 1), point(30'000, 2)}), {{0, 30'000}}},
        {"30.001 s apart split", series({point(0, 1), point(30'001, 2)}), {{0}, {30'001}}},
        {"20 s readings allow 50 s", series({point(0, 1), point(50'000, 2), point(100'001, 3)}, 20'000), {{0, 50'000}, {100'001}}},
        {"resolution 0 means 5 s", series({point(0, 1), point(30'001, 2)}, 0), {{0}, {30'001}}},
        {"a missing value ends the segment", series({point(0, 1), point(5'000, std::nullopt), point(10'000, 3)}), {{0}, {10'000}}},
        {"a closed gap splits across it and inside it", series({point(9'000, 1), point(12'000, 2), point(15'000, 3), point(21'000, 4), point(22'000, 5)}, 5'000,
                                                             {{Timestamp{10'000}, Timestamp{20'000}, Gap::Reason::silence}}),
         {{9'000}, {12'000}, {15'000}, {21'000, 22'000}}},
        {"samples on and after the gap's end stay joined", series({point(20'000, 1), point(21'000, 2)}, 5'000,
                                                                  {{Timestamp{10'000}, Timestamp{20'000}, Gap::Reason::silence}}),
         {{20'000, 21'000}}},
        {"an open gap splits every later pair", series({point(0, 1), point(5'000, 2), point(10'000, 3), point(15'000, 4)}, 5'000,
                                                      {{Timestamp{6'000}, std::nullopt, Gap::Reason::grillOff}}),
         {{0, 5'000}, {10'000}, {15'000}}},
        {"gaps sent out of order still split", series({point(0, 1), point(5'000, 2), point(10'000, 3), point(15'000, 4)}, 5'000,
                                                     {{Timestamp{11'000}, Timestamp{12'000}, Gap::Reason::silence}, {Timestamp{1'000}, Timestamp{2'000}, Gap::Reason::silence}}),
         {{0}, {5'000, 10'000}, {15'000}}},
        {"points sent out of order are sorted", series({point(5'000, 2), point(0, 1)}), {{0, 5'000}}},
    };
    for (const Case &c : cases) {
        // Series and display unit are both Fahrenheit, so no conversion takes part and only the
        // cuts are compared.
        const ChartSeriesBuilder builder(c.series, F, 5'000);
        EXPECT_EQ(runs(builder.build(), ChartSeriesKind::grill()), c.grill) << c.name;
    }
}

TEST(ChartSeriesBuilder, buildsKindsInOrderAndConvertsToTheDisplayUnit)
{
    // The pit is listed as a channel but has no entry in a point's probe list, as its value is the
    // grill field. The first probe value therefore belongs to food-2, the second to food-1 and the
    // third to food-3.
    ReadingSeries s = series({}, 5'000, {}, {QStringLiteral("pit"), QStringLiteral("food-2"), QStringLiteral("food-1"), QStringLiteral("food-3")});
    s.unit = C;
    // The second point carries one probe value fewer than there are probe channels. The missing
    // tail must read as no value for food-3, just like an explicit nullopt.
    s.points = {{0, 0, 100.0, 110.0, {50.0, std::nullopt, std::nullopt}, std::nullopt},
                {5'000, 0, 100.0, 110.0, {51.0, 40.0}, std::nullopt}};
    ChartSeriesBuilder builder(s, F, 5'000);
    // Channels loaded from a series keep the order they came in, with the pit left out. Live
    // channels are sorted instead, as the live test below shows.
    EXPECT_EQ(builder.channels(), (std::vector<QString>{QStringLiteral("food-2"), QStringLiteral("food-1"), QStringLiteral("food-3")}));
    const ChartData data = builder.build();
    // food-3 never carries a value: no kind. Load keeps the series' channel order.
    EXPECT_EQ(data.kinds(), (std::vector<ChartSeriesKind>{ChartSeriesKind::grill(), ChartSeriesKind::setpoint(), ChartSeriesKind::probe(QStringLiteral("food-2")),
                                                          ChartSeriesKind::probe(QStringLiteral("food-1"))}));
    EXPECT_EQ(data.unit, F);
    // 100 °C becomes 100 * 9 / 5 + 32 = 212 °F, and the latest point is the one at 5'000.
    EXPECT_EQ(data.latest(ChartSeriesKind::grill()), (ChartPoint{Timestamp{5'000}, 212.0}));
    EXPECT_EQ(data.latest(ChartSeriesKind::probe(QStringLiteral("food-2")))->value, 51.0 * 9 / 5 + 32);
    // The first food-1 sample has no value, yet the line's first segment is still number 0:
    // samples without a value use up no index.
    EXPECT_EQ(data.segmentsOf(ChartSeriesKind::probe(QStringLiteral("food-1"))).front().id(), QStringLiteral("food-1#0"));
    EXPECT_EQ(data.timeRange(), (ClosedRange<Timestamp>{Timestamp{0}, Timestamp{5'000}}));
    // Changing the display unit affects the next build and needs no reload. The Celsius value
    // comes back as exactly 100.0.
    builder.setDisplayUnit(C);
    EXPECT_EQ(builder.build().latest(ChartSeriesKind::grill())->value, 100.0);
    // Without a unit nothing can be drawn.
    s.unit.reset();
    EXPECT_TRUE(ChartSeriesBuilder(s, F, 5'000).build().segments.empty());
}

TEST(ChartSeriesBuilder, selectsARangeOfSamplesAndGapBands)
{
    // One gap lies before both windows built below, one is open from 50'000 on, and one starts
    // after both windows.
    const std::vector<Gap> gaps{{Timestamp{1'000}, Timestamp{2'000}, Gap::Reason::silence},
                                {Timestamp{50'000}, std::nullopt, Gap::Reason::streamContested},
                                {Timestamp{200'000}, Timestamp{210'000}, Gap::Reason::grillOff}};
    const ChartSeriesBuilder builder(series({point(0, 1), point(5'000, 2), point(10'000, 3), point(15'000, 4)}, 5'000, gaps), F, 5'000);
    // Both ends of the range are inclusive, so the samples at 5'000 and 10'000 are kept. No gap
    // touches this window: the first ended at 2'000 and the open one starts at 50'000.
    const ChartData window = builder.build(ClosedRange<Timestamp>{Timestamp{5'000}, Timestamp{10'000}});
    EXPECT_EQ(runs(window, ChartSeriesKind::grill()), (Runs{{5'000, 10'000}}));
    EXPECT_TRUE(window.gaps.empty());
    // A window without samples can still show a gap band. The open gap has no end, so it reaches
    // into 60'000 to 100'000 although it began earlier.
    const ChartData empty = builder.build(ClosedRange<Timestamp>{Timestamp{60'000}, Timestamp{100'000}});
    EXPECT_TRUE(empty.segments.empty());
    ASSERT_EQ(empty.gaps.size(), 1u);
    EXPECT_EQ(empty.gaps[0].reason, Gap::Reason::streamContested);
    EXPECT_EQ(builder.build().gaps.size(), 3u);
}

// The grill defaults to a value so that a test must pass nullopt on purpose to get a reading
// without one.
Reading reading(std::int64_t at, std::vector<ProbeReading> probes, std::optional<double> grill = 225)
{
    Reading r;
    r.receivedAt = Timestamp{at};
    r.unit = F;
    r.grill = grill;
    r.probes = std::move(probes);
    return r;
}

// Leaving out connected means the reading doesn't say whether the probe is plugged in. That still
// counts as reporting; only an explicit false does not.
ProbeReading probe(const char *channel, std::optional<double> temperature, std::optional<bool> connected = std::nullopt)
{
    return {QString::fromLatin1(channel), connected, temperature, std::nullopt};
}

TEST(ChartSeriesBuilder, appendsNewerLiveReadingsAndOrdersTheirChannels)
{
    ChartSeriesBuilder builder(F, 5'000);
    EXPECT_FALSE(builder.lastSampleAt());
    // Channels are ordered with ambient first and the food probes by number, so food-9 comes
    // before food-10, where plain text order would reverse them. The unplugged food-9 is still
    // listed as a channel.
    EXPECT_TRUE(builder.append(reading(1'000, {probe("food-10", 150), probe("ambient", 80), probe("food-9", 140, false)})));
    EXPECT_EQ(builder.channels(), (std::vector<QString>{QStringLiteral("ambient"), QStringLiteral("food-9"), QStringLiteral("food-10")}));
    // A reading at the time of the last sample is refused as a whole. Its new channel food-1 must
    // not be registered either, which the count of 3 checks.
    EXPECT_FALSE(builder.append(reading(1'000, {probe("food-1", 150)})));
    EXPECT_EQ(builder.channels().size(), 3u);
    EXPECT_FALSE(builder.append(reading(500, {})));
    // A reading without a grill value is still a sample: it moves lastSampleAt forward and adds
    // food-1.
    EXPECT_TRUE(builder.append(reading(2'000, {probe("food-1", 151)}, std::nullopt)));
    EXPECT_EQ(builder.lastSampleAt(), Timestamp{2'000});
    const ChartSeriesBuilder::Sample sample = builder.sample(0);
    // A live sample takes its interval from the constructor's second argument, as a single reading
    // carries no resolution.
    EXPECT_EQ(sample.intervalMs, 5'000);
    // The value 140 sent for food-9 is not counted, because the same reading says the probe is not
    // connected.
    EXPECT_EQ(sample.reportedChannels, (std::set<QString>{QStringLiteral("ambient"), QStringLiteral("food-10")}));
    // Unplugged food-9 never reported, so it has no line.
    EXPECT_EQ(builder.build().kinds(), (std::vector<ChartSeriesKind>{ChartSeriesKind::grill(), ChartSeriesKind::probe(QStringLiteral("ambient")),
                                                                     ChartSeriesKind::probe(QStringLiteral("food-1")), ChartSeriesKind::probe(QStringLiteral("food-10"))}));
}

CookEvent event(const char *type, std::int64_t at, JSONValue::Object data = {})
{
    return {0, std::nullopt, Timestamp{at}, CookEventType(QString::fromLatin1(type)), std::move(data)};
}

// Values convert to JSONValue in the initializer list, so a test can write a plain double such as
// 40'000.7 beside an explicit string value.
JSONValue::Object data(std::initializer_list<std::pair<const char *, JSONValue>> members)
{
    JSONValue::Object object;
    for (const auto &[key, value] : members)
        object.emplace(QString::fromLatin1(key), value);
    return object;
}

TEST(ChartSeriesBuilder, opensAndClosesGapsFromEvents)
{
    ChartSeriesBuilder builder(F, 5'000);
    builder.apply(event("gap-ended", 9'000));   // nothing open, no duration: nothing
    EXPECT_TRUE(builder.gaps().empty());
    // The "from" member wins over the event's own time of 50'000, and its fraction is dropped:
    // 40'000.7 becomes 40'000.
    builder.apply(event("gap-started", 50'000, data({{"reason", JSONValue(QStringLiteral("grill-off"))}, {"from", 40'000.7}})));
    // Without "from" the gap starts at the event's time. Reasons compare exactly, so the
    // capitalised spelling is unknown and falls back to silence.
    builder.apply(event("gap-started", 20'000, data({{"reason", JSONValue(QStringLiteral("Grill-Off"))}})));
    ASSERT_EQ(builder.gaps().size(), 2u);
    // Gaps are kept in order of their start: the one from 20'000 comes first although its event
    // was applied second.
    EXPECT_EQ(builder.gaps()[0], (Gap{Timestamp{20'000}, std::nullopt, Gap::Reason::silence}));
    EXPECT_EQ(builder.gaps()[1], (Gap{Timestamp{40'000}, std::nullopt, Gap::Reason::grillOff}));
    // Latest means the latest start, not the last to arrive. The gap from 20'000 was applied last
    // and must stay open.
    builder.apply(event("gap-ended", 60'000));   // the latest open one closes
    EXPECT_EQ(builder.gaps()[1].to, Timestamp{60'000});
    EXPECT_FALSE(builder.gaps()[0].to);
    // A second start at the same instant replaces the reason of the existing gap instead of adding
    // another one with the same start.
    builder.apply(event("gap-started", 70'000, data({{"from", 20'000.0}, {"reason", JSONValue(QStringLiteral("collector-restart"))}})));
    EXPECT_EQ(builder.gaps()[0], (Gap{Timestamp{20'000}, std::nullopt, Gap::Reason::collectorRestart}));
    // Closes the gap from 20'000, the last one open. Otherwise the next event would close that gap
    // instead of using its duration.
    builder.apply(event("gap-ended", 80'000));
    // The start is counted back from the event's time: 100'000 - 5'000 = 95'000.
    builder.apply(event("gap-ended", 100'000, data({{"durationMs", 5'000.0}})));   // none open: a closed one from the duration
    EXPECT_EQ(builder.gaps().back(), (Gap{Timestamp{95'000}, Timestamp{100'000}, Gap::Reason::silence}));
    // None of the next three events may add a gap. 1e300 doesn't fit a 64-bit time and must not
    // fall back to the event's time, 10 can't be subtracted from the smallest time without
    // overflow, and a stall is not a gap.
    const std::size_t count = builder.gaps().size();
    builder.apply(event("gap-started", 0, data({{"from", 1e300}})));
    builder.apply(event("gap-ended", std::numeric_limits<std::int64_t>::min(), data({{"durationMs", 10.0}})));
    builder.apply(event("stall-started", 0));
    EXPECT_EQ(builder.gaps().size(), count);
}

TEST(ChartSeriesBuilder, trimsOldSamplesAndClosedGaps)
{
    ChartSeriesBuilder builder(series({point(0, 1), point(5'000, 2), point(10'000, 3)}, 5'000,
                                      {{Timestamp{1'000}, Timestamp{2'000}, Gap::Reason::silence}, {Timestamp{3'000}, std::nullopt, Gap::Reason::silence},
                                       {Timestamp{6'000}, Timestamp{7'000}, Gap::Reason::silence}}),
                               F, 5'000);
    // The cutoff itself is kept: the sample at 5'000 stays and the one at 0 goes. Of the gaps,
    // only the closed one that ended at 2'000 is dropped.
    builder.trim(Timestamp{5'000});
    EXPECT_EQ(builder.sampleCount(), 2u);
    EXPECT_EQ(builder.sample(0).t, Timestamp{5'000});
    EXPECT_EQ(builder.gaps().size(), 2u);   // the open one stays
    // Closes the gap open since 3'000. Left open, it would cut every later pair and the last
    // segment below would hold a single point.
    builder.apply(event("gap-ended", 4'000));
    // Trimming on every live reading keeps the newest window whole.
    for (std::int64_t t = 15'000; t < 2'000'000; t += 5'000) {
        ASSERT_TRUE(builder.append(reading(t, {probe("food-1", double(t))})));
        builder.trim(Timestamp{t - 60'000});
    }
    // The last reading is at 1'995'000, so the last cutoff is 1'935'000. Steps of 5'000 with both
    // ends included give 60'000 / 5'000 + 1 = 13 samples.
    EXPECT_EQ(builder.sampleCount(), 13u);
    // Each value equals its own time, so a probe value that slipped to another sample during
    // trimming would show here.
    EXPECT_EQ(builder.sample(12).probes.at(QStringLiteral("food-1")), 1'995'000.0);
    EXPECT_EQ(builder.build().segmentsOf(ChartSeriesKind::probe(QStringLiteral("food-1"))).back().points.size(), 13u);
}

TEST(ChartData, roundsTheValueAxisToItsUnitsSteps)
{
    ChartData data;
    data.unit = F;
    // The limits are multiples of 25 in Fahrenheit and of 10 in Celsius, with some room left
    // around the data before rounding. An extra value of 203 lowers the start to 175, though 203
    // alone would round down to 200.
    data.segments.push_back({ChartSeriesKind::grill(), 0, {{Timestamp{0}, 221}, {Timestamp{1}, 229}}});
    EXPECT_EQ(data.valueRange(), (ClosedRange<double>{200, 250}));
    EXPECT_EQ(data.valueRange({203}), (ClosedRange<double>{175, 250}));
    // Only the unit changes and the stored values stay as they are. 221 to 229 now gives 210 to
    // 240, where rounding without extra room would give 220 to 230.
    data.unit = C;
    EXPECT_EQ(data.valueRange(), (ClosedRange<double>{210, 240}));
    // Without points or extra values there is no axis at all, while one extra value is enough to
    // make one. 100 already lies on a step and still gets one step on each side.
    EXPECT_FALSE(ChartData{}.valueRange());
    EXPECT_EQ(ChartData{}.valueRange({100}), (ClosedRange<double>{75, 125}));
}

TEST(ChartData, namesColoursAndLongGaps)
{
    // Four probe colours repeat, so food-5 takes the first again and food-6 the second. A channel
    // without a number also takes the first. The last row holds the smallest 64-bit number, from
    // which 1 can't be subtracted without overflow.
    const std::pair<const char *, const char *> keys[] = {
        {"food-1", "series-probe-1"}, {"food-4", "series-probe-4"}, {"food-5", "series-probe-1"}, {"food-6", "series-probe-2"},
        {"ambient", "series-probe-1"}, {"food-", "series-probe-1"}, {"food-0", "series-probe-0"}, {"food--3", "series-probe-1"},
        {"food--9223372036854775808", "series-probe-0"},
    };
    for (const auto &[channel, key] : keys)
        EXPECT_EQ(ChartSeriesKind::probe(QString::fromLatin1(channel)).colorKey(), QString::fromLatin1(key)) << channel;
    EXPECT_EQ(ChartSeriesKind::grill().colorKey(), QStringLiteral("series-grill"));
    EXPECT_EQ(ChartSeriesKind::setpoint().description(), QStringLiteral("setpoint"));
    // A closed band is measured by its own ends, so the time passed in has no effect. Exactly
    // 180'000 ms is not yet long; one millisecond more is.
    const ChartGapBand closed{Timestamp{0}, Timestamp{180'000}, Gap::Reason::silence};
    EXPECT_FALSE(closed.isLong(Timestamp{999'999}));
    EXPECT_TRUE((ChartGapBand{Timestamp{0}, Timestamp{180'001}, Gap::Reason::silence}.isLong(Timestamp{0})));
    // An open band is measured up to the time passed in, with the same limit.
    EXPECT_TRUE((ChartGapBand{Timestamp{0}, std::nullopt, Gap::Reason::silence}.isLong(Timestamp{180'001})));
    EXPECT_FALSE((ChartGapBand{Timestamp{0}, std::nullopt, Gap::Reason::silence}.isLong(Timestamp{180'000})));
}

// The threshold is two and a half intervals, but at least 30'000. 12'000 gives exactly that
// minimum, and 20'001 gives 50'002.5, cut to 50'002. Zero and negative intervals get the minimum,
// and a product too large for 64 bits stops at the largest value instead of wrapping.
TEST(ChartSeriesBuilder, breakThresholdStaysDefinedForAnyInterval)
{
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {std::numeric_limits<std::int64_t>::min(), 30'000}, {-5'000, 30'000}, {0, 30'000}, {12'000, 30'000},
        {20'001, 50'002}, {max / 2, max}, {max, max},
    };
    for (const auto &[interval, threshold] : cases)
        EXPECT_EQ(breakThreshold(interval), threshold) << interval;
}

} // namespace chart_series_builder_test
