// The smoke chart model of a 72-hour cook (grill and four probes, ten marks and notes, six
// phases), read every second and at the service's 15-second resolution, over the whole smoke and
// in a two-hour window; the counters give the longest curve the model holds.

#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Analysis/SmokeChartModel.h"
#include "Cinderly/Analysis/SmokeSchedule.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace std::chrono_literals;

namespace cinderly {

namespace {

// Generates one live cook and the smoke that refers to it, then times SmokeChartModel::build over
// them for each pairing of reading interval and chart range. Cook, smoke and schedule are made
// before the loop, so only the model's building is measured. Readings, marks, notes, phases and
// the stall are all placed relative to this start, and now is fixed at its far end, so runs do not
// depend on the wall clock.
const Date chartStart = Date(1'700'000'000'000ms);
constexpr std::chrono::hours chartHours{72};

Cook chartCook(std::chrono::seconds every)
{
    Cook cook;
    cook.id = QStringLiteral("lead");
    cook.state = CookState::live;
    cook.startedAt = chartStart;
    cook.probeLabels = {QStringLiteral("Point"), QStringLiteral("Flat"), QStringLiteral("Pork"), QStringLiteral("Ribs")};
    // Only probes 0 and 2 carry a food and a target; probes 1 and 3 have just a label and
    // readings.
    cook.foodItems = {FoodItem{.id = QStringLiteral("f0"), .foodType = QStringLiteral("brisket"), .probeIndex = 0, .target = 203},
                      FoodItem{.id = QStringLiteral("f1"), .foodType = QStringLiteral("pork-shoulder"), .probeIndex = 2, .target = 195}};
    // Dividing two durations gives a plain count, rounded down: 259,200 readings at 1 s, 17,280 at
    // 15 s.
    const auto count = std::int64_t(chartHours / every);
    for (std::int64_t i = 0; i < count; ++i) {
        // Values follow elapsed time, not the index, so both resolutions sample the same curves:
        // reading 60 at 1 s and reading 4 at 15 s both stand at minute 1.
        const double minutes = double(i * every.count()) / 60;
        Reading reading;
        reading.time = chartStart + every * i;
        reading.grill = 225 + 5 * std::sin(minutes / 7);
        reading.setpoint = 225;
        // After 72 h (4,320 minutes) the probes reach about 184, 177, 191 and 153, so neither food
        // gets to its target.
        reading.probes = {40 + minutes / 30, 38 + minutes / 31, 42 + minutes / 29, 45 + minutes / 40};
        cook.readings.append(reading);
    }
    for (int i = 0; i < 10; ++i)
        cook.marks.append(Mark{.id = QString::number(i), .time = chartStart + i * 6h, .kind = QStringLiteral("spritzed")});
    cook.stalls = {Stall{.probeIndex = 0, .startedAt = chartStart + 20h, .startTemperature = 160, .endedAt = chartStart + 26h}};
    return cook;
}

Smoke chartSmoke()
{
    Smoke smoke;
    smoke.id = QStringLiteral("s");
    smoke.title = QStringLiteral("Three-day brisket");
    smoke.timeZoneID = QStringLiteral("America/Chicago");
    smoke.anchor = ScheduleAnchor::start;
    smoke.anchorAt = chartStart;
    smoke.isLoaded = true;
    const PhaseKind kinds[] = {PhaseKind::preheat, PhaseKind::smoke, PhaseKind::smoke, PhaseKind::tenderize, PhaseKind::custom, PhaseKind::rest};
    for (int i = 0; i < 6; ++i) {
        SmokePhase phase{QString::number(i), kinds[i], defaultName(kinds[i]), 12 * 3600.0, std::nullopt};
        // The first five phases start at 0, 12, 24, 36 and 48 h. The last, the rest, keeps no
        // start time, so the schedule has a phase that has not begun.
        if (i < 5)
            phase.startedAt = chartStart + i * 12h;
        smoke.phases.append(phase);
    }
    SmokeDevice device;
    device.id = QStringLiteral("d");
    device.name = QStringLiteral("Pro Series");
    // Must equal the cook's id and its key in the benchmark's hash, since this is what links the
    // device to its readings.
    device.cookID = QStringLiteral("lead");
    device.state = DeviceState::recording;
    smoke.devices = {device};
    // Notes come every 7 h up to 63 h, the cook's marks every 6 h up to 54 h; the two coincide at
    // 0 and 42 h.
    for (int i = 0; i < 10; ++i)
        smoke.smokeNotes.append(SmokeNote{.id = QString::number(i), .time = chartStart + i * 7h});
    return smoke;
}

void BM_SmokeChartBuild(benchmark::State &state)
{
    const std::chrono::seconds every(state.range(0));
    const auto range = ChartRange(state.range(1));
    QHash<QString, Cook> cooks{{QStringLiteral("lead"), chartCook(every)}};
    const Smoke smoke = chartSmoke();
    QHash<QString, Smoke> smokes{{smoke.id, smoke}};
    const Date now = chartStart + chartHours;
    // Holds pointers to the two hashes, so they are declared first and outlive it.
    const FleetRecords fleet{&cooks, &smokes, now};
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(smoke, now);
    qsizetype longest = 0;
    for (auto _ : state) {
        const SmokeChartModel model = SmokeChartModel::build(fleet, TemperatureUnit::fahrenheit, smoke, schedule, now, range,
                                                             std::nullopt, {});
        // Keeps the largest size over the hero, grill and line curves; the braces need one common
        // type, here qsizetype.
        longest = std::max({longest, model.hero.size(), model.grill.size()});
        for (const SmokeChartModel::Series &line : model.lines)
            longest = std::max(longest, line.points.size());
        benchmark::DoNotOptimize(model);
    }
    state.counters["readings"] = double(cooks.value(QStringLiteral("lead")).readings.size());
    state.counters["longestCurve"] = double(longest);
}
// Four cases, with the enum passed as an int and cast back in the benchmark. Each runs five times
// and only the aggregates, such as mean and median, are printed.
BENCHMARK(BM_SmokeChartBuild)
    ->ArgNames({"every", "range"})
    ->Args({1, int(ChartRange::whole)})
    ->Args({1, int(ChartRange::twoHours)})
    ->Args({15, int(ChartRange::whole)})
    ->Args({15, int(ChartRange::twoHours)})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

} // namespace cinderly
