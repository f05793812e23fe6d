// The dashboard's first frame with ten recording smokers and twelve smoke cards (seven on the
// smoker, the next plan, four from the logbook) at 1180×780: from the page's creation to the first
// frame the software renderer has swapped, in a window already shown. The page's QML is compiled
// and its types loaded once before the timing, as the program's first page does for later ones;
// `first_ms` is a page made right after that. The goal is 150 ms.
//
//   build/bench/bench/Cinderly/MainWindow/CinderlyMainWindowBenchmarks

#include "DashboardFixture.h"

#include "bench/Support/QuickViews.h"

#include <QtCore/qelapsedtimer.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void BM_DashboardFirstFrame(benchmark::State &state)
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
    QQmlComponent component(&engine);
    component.setData("import Cinderly.MainWindow\nDashboardView { width: 1180; height: 780 }",
                      QUrl(QStringLiteral("qrc:/bench/Dashboard.qml")));
    // One page made, drawn and dropped: the types of every view it holds are loaded.
    double processorMilliseconds = 0;
    const auto firstFrame = [&](double *created) -> double {
        QQuickWindow window;
        window.resize(1180, 780);
        bool swapped = false;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { swapped = true; });
        window.show();
        QElapsedTimer timer;
        timer.start();
        const double processorBegan = benchsupport::threadSeconds();
        std::unique_ptr<QObject> page(component.create());
        auto *item = qobject_cast<QQuickItem *>(page.get());
        if (!item)
            return -1;
        item->setParentItem(window.contentItem());
        if (created)
            *created = double(timer.nsecsElapsed()) / 1e6;
        while (!swapped)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        processorMilliseconds = (benchsupport::threadSeconds() - processorBegan) * 1e3;
        return double(timer.nsecsElapsed()) / 1e6;
    };
    if (firstFrame(nullptr) < 0) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    std::vector<double> frames;
    std::vector<double> processorFrames;
    std::vector<double> creations;
    for (auto _ : state) {
        double created = 0;
        const double milliseconds = firstFrame(&created);
        state.SetIterationTime(milliseconds / 1e3);
        frames.push_back(milliseconds);
        processorFrames.push_back(processorMilliseconds);
        creations.push_back(created);
    }
    state.counters["first_ms"] = frames.front();
    state.counters["median_ms"] = benchsupport::percentile(frames, 0.5);
    state.counters["p95_ms"] = benchsupport::percentile(frames, 0.95);
    // The main thread's processor time: the software renderer draws on it.
    state.counters["cpu_median_ms"] = benchsupport::percentile(processorFrames, 0.5);
    // How much of the median is the page's creation before any drawing.
    state.counters["create_median_ms"] = benchsupport::percentile(creations, 0.5);
}
BENCHMARK(BM_DashboardFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
