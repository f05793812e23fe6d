// Chart lines of a 72-hour cook read every 5 seconds (51,840 readings of the grill, the setpoint
// and four probes, with 100 recorded gaps): a whole build, and what each live reading costs, one
// append and a rebuild of the visible window.

#include "CinderlyModels/Presentation/ChartSeriesBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace chart_series_benchmark {

using namespace cinderly::models;

constexpr std::int64_t intervalMs = 5'000;
constexpr std::int64_t cookMs = 72LL * 3600 * 1000;
constexpr std::int64_t readingCount = cookMs / intervalMs;   // 51,840
constexpr std::int64_t gapCount = 100;
constexpr std::int64_t gapMs = 120'000;
constexpr std::int64_t startMs = 1'780'000'000'000;

const std::vector<QString> &probeChannels()
{
    static const std::vector<QString> channels{QStringLiteral("food-1"), QStringLiteral("food-2"), QStringLiteral("food-3"),
                                               QStringLiteral("food-4")};
    return channels;
}

// Evenly spread gaps of two minutes without readings; the readings carry slowly moving values.
const ReadingSeries &cookHistory()
{
    static const ReadingSeries series = [] {
        ReadingSeries s;
        s.resolutionMs = intervalMs;
        s.unit = TemperatureUnit::fahrenheit;
        s.channels = {QStringLiteral("pit")};
        s.channels.insert(s.channels.end(), probeChannels().begin(), probeChannels().end());
        const std::int64_t gapEvery = readingCount / gapCount;
        for (std::int64_t g = 0; g < gapCount; ++g) {
            const std::int64_t from = startMs + (g * gapEvery + gapEvery / 2) * intervalMs;
            s.gaps.push_back({Timestamp{from}, Timestamp{from + gapMs}, Gap::Reason::silence});
        }
        std::size_t nextGap = 0;
        s.points.reserve(std::size_t(readingCount));
        for (std::int64_t i = 0; i < readingCount; ++i) {
            const std::int64_t t = startMs + i * intervalMs;
            while (nextGap < s.gaps.size() && s.gaps[nextGap].to->milliseconds < t)
                ++nextGap;
            if (nextGap < s.gaps.size() && s.gaps[nextGap].from.milliseconds < t)
                continue;
            const double drift = double(i % 720) / 72;
            s.points.push_back({t, 1, 225 + drift, 225, {40 + drift, 60 + drift, 80 + drift, 100 + drift}, true});
        }
        return s;
    }();
    return series;
}

Reading liveReading(std::int64_t t)
{
    Reading reading;
    reading.receivedAt = Timestamp{t};
    reading.unit = TemperatureUnit::fahrenheit;
    reading.grill = 226;
    reading.setpoint = 225;
    for (const QString &channel : probeChannels())
        reading.probes.push_back({channel, true, 150.0, 203.0});
    return reading;
}

void ChartBuild72Hours(benchmark::State &state)
{
    const ChartSeriesBuilder builder(cookHistory(), TemperatureUnit::fahrenheit, intervalMs);
    std::size_t points = 0;
    for (auto _ : state) {
        const ChartData data = builder.build();
        points = 0;
        for (const ChartSegment &segment : data.segments)
            points += segment.points.size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["readings"] = double(builder.sampleCount());
    state.counters["points"] = double(points);
}
BENCHMARK(ChartBuild72Hours)->Unit(benchmark::kMillisecond);

// The argument is the visible window in hours, ending at the newest reading.
void ChartAppendAndRebuildWindow(benchmark::State &state)
{
    ChartSeriesBuilder builder(cookHistory(), TemperatureUnit::fahrenheit, intervalMs);
    const std::int64_t windowMs = state.range(0) * 3600 * 1000;
    std::int64_t t = builder.lastSampleAt()->milliseconds;
    for (auto _ : state) {
        t += intervalMs;
        builder.append(liveReading(t));
        const ChartData data = builder.build(ClosedRange<Timestamp>{Timestamp{t - windowMs}, Timestamp{t}});
        benchmark::DoNotOptimize(data.segments.data());
    }
}
BENCHMARK(ChartAppendAndRebuildWindow)->Arg(1)->Arg(12)->Arg(72)->Unit(benchmark::kMicrosecond);

// A live chart that keeps a fixed span: append, forget what fell out, rebuild everything kept.
void ChartAppendTrimAndRebuild(benchmark::State &state)
{
    ChartSeriesBuilder builder(cookHistory(), TemperatureUnit::fahrenheit, intervalMs);
    const std::int64_t keepMs = 12LL * 3600 * 1000;
    std::int64_t t = builder.lastSampleAt()->milliseconds;
    builder.trim(Timestamp{t - keepMs});
    for (auto _ : state) {
        t += intervalMs;
        builder.append(liveReading(t));
        builder.trim(Timestamp{t - keepMs});
        const ChartData data = builder.build();
        benchmark::DoNotOptimize(data.segments.data());
    }
}
BENCHMARK(ChartAppendTrimAndRebuild)->Unit(benchmark::kMicrosecond);

} // namespace chart_series_benchmark
