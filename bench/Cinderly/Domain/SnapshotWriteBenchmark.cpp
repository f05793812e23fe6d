// Writing the widget snapshot of 10 smokers, each with a two-hour sparkline and four probes, into
// a shared container folder: encoding and the atomic replace of the file.

#include "Cinderly/Domain/SharedSnapshot.h"

#include <benchmark/benchmark.h>

#include <QtCore/qtemporarydir.h>

using namespace std::chrono_literals;

namespace cinderly {

namespace {

// Two hours at a point every 15 seconds, as thinned for the widget.
constexpr int sparkPoints = 2 * 3600 / 15;

// Builds the same snapshot on every call: times are offsets from a fixed `generatedAt`, not from
// the clock, and values come from the loop indexes, so runs encode equal data. The smokers differ
// only in their id, name and cook id.
SharedSnapshot tenSmokers()
{
    SharedSnapshot snapshot;
    snapshot.generatedAt = Date(1'700'000'000'000ms);
    snapshot.signedIn = true;
    for (int s = 0; s < 10; ++s) {
        SmokerSnapshot smoker;
        smoker.id = QStringLiteral("smk_%1").arg(s);
        smoker.name = QStringLiteral("Smoker %1").arg(s);
        smoker.cookID = QStringLiteral("cook_%1").arg(s);
        smoker.cookTitle = QStringLiteral("Brisket and ribs");
        smoker.state = CookState::live;
        smoker.grill = 226.4;
        smoker.setpoint = 225;
        smoker.setpointStep = 5;
        smoker.setpointMin = 180;
        smoker.setpointMax = 500;
        for (int p = 0; p < 4; ++p) {
            ProbeSnapshot probe;
            probe.index = p;
            probe.name = QStringLiteral("Probe %1").arg(p + 1);
            probe.value = 150.5 + p;
            probe.connected = true;
            probe.target = 203;
            probe.etaAt = snapshot.generatedAt + 3h;
            probe.startValue = 41;
            smoker.probes.append(probe);
        }
        smoker.lastReadingAt = snapshot.generatedAt - 3s;
        smoker.startedAt = snapshot.generatedAt - 10h;
        smoker.autoStopAt = snapshot.generatedAt + 14h;
        smoker.hasOnSmokerMark = true;
        for (int i = 0; i < sparkPoints; ++i) {
            // The 480 points run oldest first, from two hours before `generatedAt` to 15 seconds
            // before it (479 × 15 s = 7185 s). The grill cycles through nine values from 225.0 to
            // 227.4, and the third probe has no value, so absent values are encoded too. The
            // integer division gives 0 for points 0 to 199, 1 up to 399 and 2 for the rest.
            smoker.sparkline.append(SparkPoint{snapshot.generatedAt - 2h + i * 15s, 225.0 + (i % 9) * 0.3, 225.0,
                                               {150.0 + i * 0.01, 148.2, std::nullopt, 140.7}, i / 200});
        }
        // Both marks fall within the two hours that the sparkline covers.
        smoker.marks = {SparkMark{snapshot.generatedAt - 1h, QStringLiteral("Wrapped"), QStringLiteral("wrapped"), false},
                        SparkMark{snapshot.generatedAt - 30min, QStringLiteral("Setpoint 250°"), QStringLiteral("setpoint-changed"), true}};
        smoker.commandLine = QStringLiteral("Sending 250°…");
        snapshot.smokers.append(smoker);
    }
    return snapshot;
}

void BM_EncodeSnapshot(benchmark::State &state)
{
    // Built before the loop, so that the time is that of encoding alone.
    const SharedSnapshot snapshot = tenSmokers();
    for (auto _ : state)
        benchmark::DoNotOptimize(snapshot.encoded());
    // Encodes once more after the timed loop, just to report the size.
    state.counters["bytes"] = double(snapshot.encoded().size());
}
BENCHMARK(BM_EncodeSnapshot)->Unit(benchmark::kMicrosecond);

void BM_WriteSnapshot(benchmark::State &state)
{
    // The folder is deleted with its contents when the function returns, so it has to stay in
    // scope for the whole loop.
    QTemporaryDir folder;
    qputenv("CINDERLY_SHARED_CONTAINER", QFile::encodeName(folder.filePath(QStringLiteral("group"))));
    const SharedSnapshot snapshot = tenSmokers();
    for (auto _ : state) {
        if (!snapshot.write())
            state.SkipWithError("the snapshot was not written");
    }
}
BENCHMARK(BM_WriteSnapshot)->Unit(benchmark::kMicrosecond);

void BM_LoadSnapshot(benchmark::State &state)
{
    QTemporaryDir folder;
    // The variable is process-wide and still holds whatever an earlier benchmark set, so this one
    // points it at its own folder before writing.
    qputenv("CINDERLY_SHARED_CONTAINER", QFile::encodeName(folder.filePath(QStringLiteral("group"))));
    // One untimed write gives the loop a file to load; if it fails, the benchmark is skipped with
    // an error.
    if (!tenSmokers().write()) {
        state.SkipWithError("the snapshot was not written");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SharedSnapshot::load());
}
BENCHMARK(BM_LoadSnapshot)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace cinderly
