// How long the serve-time sheet takes to answer one move of the serve time: the step's slots,
// answer and Continue, and the answer step's plan, for a 12-phase plan and a 20-phase one.

#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/IdleFleetService.h"
#include "Cinderly/ServePlanning/ServeTimeModel.h"

#include "Platform/UserDefaults.h"

#include <benchmark/benchmark.h>

#include <QtCore/qcoreapplication.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

// The library may call this several times per phase count while it settles the number of
// iterations; each call builds its own store and model, and only the loop is timed.
void answerAsTheServeTimeMoves(benchmark::State &state)
{
    int argc = 0;
    static QCoreApplication application(argc, nullptr);
    cinderly::IdleFleetService service;
    // Read once and captured, so the store's clock stands still during the run.
    const cinderly::Date now = cinderly::currentDate();
    auto store = std::make_unique<cinderly::FleetStore>(
        service, cinderly::FleetStore::Environment{nullptr, [now] { return now; }, std::make_shared<platform::UserDefaults>()});
    cinderly::Smoke source;
    source.id = QStringLiteral("S1");
    source.title = QStringLiteral("Brisket");
    source.timeZoneID = QStringLiteral("America/New_York");
    source.anchorAt = now - 72h;
    source.isLoaded = true;
    // Even indexes rest and odd ones smoke: 12 phases make six of each.
    for (int i = 0; i < state.range(0); ++i)
        source.copyPlan.append(cinderly::SmokePhase::newPhase(i % 2 ? cinderly::PhaseKind::smoke : cinderly::PhaseKind::rest));
    // The smoke goes into the store before the model is given its ID.
    store->mergeSmokes({source}, true);

    cinderly::ServeTimeModel model;
    model.setStore(store.get());
    model.setSourceSmokeID(source.id);
    model.begin();
    const double start = model.serveAt();
    int step = 0;
    for (auto _ : state) {
        // Offsets climb from 0 to 95 × 900,000 = 85,500,000, then return to 0, so each move
        // differs from the last and the time stays bounded however long the run.
        model.chooseTime(start + double((step++ % 96) * 900'000));
        // These reads belong to the timing: work the model leaves until it is asked is counted
        // too.
        benchmark::DoNotOptimize(model.serveSlots());
        benchmark::DoNotOptimize(model.answerLine());
        benchmark::DoNotOptimize(model.answerDate());
        benchmark::DoNotOptimize(model.canContinue());
        benchmark::DoNotOptimize(model.answer());
    }
}

BENCHMARK(answerAsTheServeTimeMoves)->Arg(12)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace
