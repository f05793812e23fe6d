// The library's lists are computed anew on every read: 599 smokes (the most one listing holds) of
// four phases each, loaded and listed, planned, running and finished, filtered and sorted by start.

#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"

#include "Platform/UserDefaults.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

class IdleService final : public cinderly::FleetService
{
public:
    void attach(cinderly::FleetStoreInterface *) override {}
    platform::Task<cinderly::CommandStatus> sendCommand(QString, cinderly::CommandKind, std::optional<std::int64_t>,
                                                        std::optional<double>) override { co_return {}; }
    platform::Task<void> saveCook(cinderly::Cook) override { co_return; }
    platform::Task<void> stopCook(QString) override { co_return; }
    platform::Task<void> setAutoStopHours(QString, std::int64_t) override { co_return; }
    platform::Task<void> deleteMark(QString, QString) override { co_return; }
    platform::Task<cinderly::AccountSettings> updateAccountSettings(std::optional<cinderly::TemperatureUnit>,
                                                                    std::optional<std::int64_t>) override { co_return {}; }
    platform::Task<void> listSmokes(bool) override { co_return; }
    platform::Task<void> replacePhases(QString, QList<cinderly::SmokePhase>) override { co_return; }
    platform::Task<void> updateSmoke(QString, cinderly::SmokeChanges) override { co_return; }
    platform::Task<void> deleteNote(QString, QString) override { co_return; }
    platform::Task<cinderly::PendingNotesReport> flushNotes() override { co_return {}; }
    platform::Task<QString> createSmoke(cinderly::SmokeDraft) override { co_return {}; }
    platform::Task<void> startPhase(QString, QString, std::optional<cinderly::Date>) override { co_return; }
    platform::Task<void> finishSmoke(QString, std::optional<cinderly::Date>) override { co_return; }
    platform::Task<void> deleteSmoke(QString) override { co_return; }
    platform::Task<void> saveFoods(QString, QList<cinderly::FoodItem>) override { co_return; }
    platform::Task<QString> exportSmoke(QString) override { co_return {}; }
    platform::Task<QString> exportSmokeZip(QString) override { co_return {}; }
    platform::Task<void> addSmokeDevice(QString, std::optional<QString>, std::optional<QString>,
                                        std::optional<QString>) override { co_return; }
    platform::Task<void> updateSmokeDevice(QString, cinderly::SmokeDevice) override { co_return; }
    platform::Task<void> stopSmokeDevice(QString, QString) override { co_return; }
    platform::Task<void> removeSmokeDevice(QString, QString, bool) override { co_return; }
};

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
