// Lookups on a 72-hour cook read at 5-second intervals, and a live reading appended while the live
// service, the fleet store and a view each hold a copy of the cook.

#include "Cinderly/Domain/Cook.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace std::chrono_literals;

namespace cinderly {

namespace {

constexpr int readingsIn72Hours = 72 * 3600 / 5;
const Date start = Date(1'700'000'000'000ms);

Reading readingAt(int index)
{
    Reading reading;
    reading.time = start + index * 5s;
    reading.grill = 225 + index % 7;
    reading.setpoint = 225;
    reading.probes = {150.0 + index % 50, 140.0, std::nullopt, 120.0};
    reading.probeConnected = {true, true, false, true};
    reading.power = true;
    return reading;
}

Cook cookOf72Hours()
{
    Cook cook;
    cook.id = QStringLiteral("cook");
    cook.startedAt = start;
    for (int i = 0; i < readingsIn72Hours; ++i)
        cook.readings.append(readingAt(i));
    return cook;
}

// Instants spread over the cook, between readings, so every lookup searches.
std::vector<Date> lookupTimes()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int64_t> offset(0, std::int64_t(readingsIn72Hours) * 5000);
    std::vector<Date> times(4096);
    for (Date &time : times)
        time = start + std::chrono::milliseconds(offset(random));
    return times;
}

void BM_ReadingNearest(benchmark::State &state)
{
    const Cook cook = cookOf72Hours();
    const std::vector<Date> times = lookupTimes();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cook.reading(times[next]));
        next = (next + 1) % times.size();
    }
}
BENCHMARK(BM_ReadingNearest);

void BM_ReadingsFirstIndex(benchmark::State &state)
{
    const Cook cook = cookOf72Hours();
    const std::vector<Date> times = lookupTimes();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(readingsFirstIndex(cook.readings, times[next]));
        next = (next + 1) % times.size();
    }
}
BENCHMARK(BM_ReadingsFirstIndex);

// One live event as the live service handles it: the cached cook takes the reading, the store's
// copy is replaced by it after comparing the two, and the store's old copy goes.
void BM_AppendWhileCopiesAreHeld(benchmark::State &state)
{
    Cook cache = cookOf72Hours();
    Cook store = cache;
    const Cook view = cache;
    int index = readingsIn72Hours;
    for (auto _ : state) {
        cache.readings.append(readingAt(index++));
        benchmark::DoNotOptimize(store == cache);
        store = cache;
    }
    state.counters["readings"] = double(cache.readings.size());
}
BENCHMARK(BM_AppendWhileCopiesAreHeld);

void BM_CompareCookWithItsCopy(benchmark::State &state)
{
    const Cook cook = cookOf72Hours();
    const Cook copy = cook;
    for (auto _ : state)
        benchmark::DoNotOptimize(cook == copy);
}
BENCHMARK(BM_CompareCookWithItsCopy);

void BM_IterateAllReadings(benchmark::State &state)
{
    const Cook cook = cookOf72Hours();
    for (auto _ : state) {
        double sum = 0;
        for (const Reading &reading : cook.readings)
            sum += reading.grill.value_or(0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * readingsIn72Hours);
}
BENCHMARK(BM_IterateAllReadings);

} // namespace

} // namespace cinderly
