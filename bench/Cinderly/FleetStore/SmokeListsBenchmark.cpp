// The library's lists are computed anew on every read: 599 smokes (the most one listing holds) of
// four phases each, loaded and listed, planned, running and finished, filtered and sorted by start.

#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/IdleFleetService.h"

#include "Platform/UserDefaults.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using IdleService = cinderly::IdleFleetService;

cinderly::Date hoursAfterStart(int hours)
{
    return cinderly::Date(std::chrono::milliseconds(1'700'000'000'000LL + std::int64_t(hours) * 3'600'000));
}

// Every fourth smoke is only a list entry; the others carry four phases, none, some or all started.
cinderly::FleetStore::SmokeMap fleetOfSmokes(int count)
{
    cinderly::FleetStore::SmokeMap smokes;
    for (int index = 0; index < count; ++index) {
        cinderly::Smoke smoke;
        smoke.id = QStringLiteral("smoke-%1").arg(index, 4, 10, QLatin1Char('0'));
        smoke.title = QStringLiteral("Brisket %1").arg(index);
        smoke.anchorAt = hoursAfterStart((index * 37) % 2000);
        smoke.serverStatus = cinderly::SmokeStatus(index % 3);
        const int kind = index % 4;
        if (kind != 3) {
            smoke.isLoaded = true;
            for (int phase = 0; phase < 4; ++phase) {
                cinderly::SmokePhase made;
                made.id = QStringLiteral("p%1").arg(phase);
                made.plannedDuration = 3600.0 * (phase + 1);
                if (kind >= 1 && phase < 2)
                    made.startedAt = hoursAfterStart((index * 37) % 2000 + phase);
                smoke.phases.append(made);
            }
            if (kind == 2)
                smoke.finishedAt = hoursAfterStart((index * 37) % 2000 + 12);
        }
        smokes.insert(smoke.id, smoke);
    }
    return smokes;
}

void pastSmokes(benchmark::State &state)
{
    IdleService service;
    cinderly::FleetStore store(service, {nullptr, {}, std::make_shared<platform::UserDefaults>()});
    store.setSmokes(fleetOfSmokes(599));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.pastSmokes());
    state.counters["listed"] = double(store.pastSmokes().size());
}
BENCHMARK(pastSmokes)->Unit(benchmark::kMillisecond);

void allThreeLists(benchmark::State &state)
{
    IdleService service;
    cinderly::FleetStore store(service, {nullptr, {}, std::make_shared<platform::UserDefaults>()});
    store.setSmokes(fleetOfSmokes(599));
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.upcomingSmokes());
        benchmark::DoNotOptimize(store.activeSmokes());
        benchmark::DoNotOptimize(store.pastSmokes());
    }
}
BENCHMARK(allThreeLists)->Unit(benchmark::kMillisecond);

} // namespace
