// The dashboard of the first-frame benchmark, shown, at each fleet tick (the store's clock moves on
// 10 s, as the live service's tick does, with no new reading): from the tick to the frame the
// software renderer has swapped. `cards_told` is how many of the twelve cards told their views of a
// change at the median tick, `cards_progressed` how many of a change of their readout or thumbnail
// only. For instruction counts, run it under
//
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*tickAndDraw*'
//       build/rel/bench/Cinderly/MainWindow/CinderlyMainWindowBenchmarks --benchmark_filter=Tick

#include "DashboardFixture.h"

#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Library/SmokeCardModel.h"

#include "bench/Support/QuickViews.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

// The cards' models on screen: delegates hang from their items, not from the page's objects.
QList<cinderly::SmokeCardModel *> cardModels(const QQuickItem &item)
{
    QList<cinderly::SmokeCardModel *> models = item.findChildren<cinderly::SmokeCardModel *>(Qt::FindDirectChildrenOnly);
    for (const QQuickItem *child : item.childItems())
        models += cardModels(*child);
    return models;
}

// Kept out of line so that callgrind can collect this alone.
[[gnu::noinline]] bool tickAndDraw(cinderly::FleetStore &store, benchsupport::FrameRenders &renders)
{
    store.setNow(store.now() + std::chrono::seconds(10));
    // A tick that changes nothing on screen draws nothing: asking for the frame makes every tick
    // end at a swap, so that the figures compare.
    return renders.drawNext();
}

void BM_DashboardTick(benchmark::State &state)
{
    benchsupport::ensureQuickApplication();
    apptest::AppHarness harness;
    if (!dashboardbench::startDashboardFleet(harness)) {
        state.SkipWithError("the application model did not load");
        return;
    }
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    harness.model().attach(engine);
    std::optional<benchsupport::QuickPage> page =
        benchsupport::showPage(engine, "import Cinderly.MainWindow\nDashboardView { width: 1180; height: 780 }",
                               QUrl(QStringLiteral("qrc:/bench/DashboardTick.qml")), {});
    if (!page) {
        state.SkipWithError("the dashboard was not drawn");
        return;
    }
    int told = 0;
    int progressed = 0;
    for (const auto *card : cardModels(*page->root)) {
        QObject::connect(card, &cinderly::SmokeCardModel::changed, page->root.get(), [&told] { ++told; });
        QObject::connect(card, &cinderly::SmokeCardModel::progressed, page->root.get(), [&progressed] { ++progressed; });
    }

    cinderly::FleetStore &store = *harness.model().store();
    benchsupport::FrameRenders renders(*page->window);
    std::vector<double> ticks;
    std::vector<double> processor;
    std::vector<double> cardsTold;
    std::vector<double> cardsProgressed;
    for (auto _ : state) {
        told = 0;
        progressed = 0;
        QElapsedTimer timer;
        timer.start();
        const double began = benchsupport::threadSeconds();
        if (!tickAndDraw(store, renders)) {
            state.SkipWithError("the frame after a tick was never drawn");
            return;
        }
        processor.push_back((benchsupport::threadSeconds() - began) * 1e3);
        ticks.push_back(double(timer.nsecsElapsed()) / 1e6);
        cardsTold.push_back(told);
        cardsProgressed.push_back(progressed);
        state.SetIterationTime(ticks.back() / 1e3);
    }
    state.counters["median_ms"] = benchsupport::percentile(ticks, 0.5);
    state.counters["p95_ms"] = benchsupport::percentile(ticks, 0.95);
    // The main thread's processor time: the bindings and the software renderer both run on it.
    state.counters["cpu_median_ms"] = benchsupport::percentile(processor, 0.5);
    state.counters["render_median_ms"] = benchsupport::percentile(renders.times(), 0.5);
    state.counters["cards_told"] = benchsupport::percentile(cardsTold, 0.5);
    state.counters["cards_progressed"] = benchsupport::percentile(cardsProgressed, 0.5);
}
BENCHMARK(BM_DashboardTick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace
