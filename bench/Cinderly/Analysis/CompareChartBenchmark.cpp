// The comparison overlay of four recorded cooks of different lengths, up to 72 hours at one
// reading a second, with their grills and pins.

#include "Cinderly/Analysis/CompareChart.h"
#include "Cinderly/Domain/Cook.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace std::chrono_literals;

namespace cinderly {

namespace {

// Builds four synthetic cooks once, then times CompareChart turning that same list into lines and
// pins, aligned by the on-smoker mode. The cooks share this start and differ in id and length, so
// each pass does the same work.
const Date compareStart = Date(1'700'000'000'000ms);

Cook comparedCook(int index, std::chrono::hours length)
{
    Cook cook;
    cook.id = QString::number(index);
    cook.startedAt = compareStart;
    cook.foodItems = {FoodItem{.id = QStringLiteral("f"), .foodType = QStringLiteral("brisket"), .probeIndex = 0, .target = 203}};
    // One reading a second: 72 h gives 259,200 readings, 12 h gives 43,200, and the four cooks
    // together 561,600.
    const std::int64_t seconds = std::chrono::seconds(length).count();
    for (std::int64_t i = 0; i < seconds; ++i) {
        Reading reading;
        reading.time = compareStart + std::chrono::seconds(i);
        reading.grill = 225 + 5 * std::sin(double(i) / 400);
        // The first probe climbs 2 degrees an hour, reaching about 184 after 72 h and so staying
        // under the target of 203; the second stays flat at 50.
        reading.probes = {40 + double(i) / 1800, 50.0};
        cook.readings.append(reading);
    }
    // Both marks fall inside even the 12-hour cook, so each cook has its on-smoker mark, 10
    // minutes in.
    cook.marks = {Mark{.id = QStringLiteral("m1"), .time = compareStart + 10min, .kind = QStringLiteral("on-smoker")},
                  Mark{.id = QStringLiteral("m2"), .time = compareStart + 5h, .kind = QStringLiteral("wrapped")}};
    return cook;
}

void BM_CompareFourCooks(benchmark::State &state)
{
    const QList<Cook> cooks{comparedCook(0, 72h), comparedCook(1, 48h), comparedCook(2, 24h), comparedCook(3, 12h)};
    qsizetype points = 0;
    for (auto _ : state) {
        const QList<CompareChart::Line> lines = CompareChart::lines(cooks, CompareChart::AlignMode::onSmoker, true, TemperatureUnit::fahrenheit);
        const QList<CompareChart::Pin> pins = CompareChart::pins(cooks, CompareChart::AlignMode::onSmoker, true);
        points = lines.size();
        benchmark::DoNotOptimize(pins);
    }
    state.counters["points"] = double(points);
}
BENCHMARK(BM_CompareFourCooks)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace cinderly
