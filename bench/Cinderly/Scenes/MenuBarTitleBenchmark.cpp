// The tray's title through a stream of readings of the followed grill: the title computed again
// and, when it changed, the icon drawn, per reading; and how often the tray would be given a new
// picture and tooltip (once per change of the title, never otherwise).

#include "Cinderly/App/AppSettings.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveDevice/Gallery/LiveDeviceFixture.h"
#include "Cinderly/Scenes/MenuBarLabel.h"

#include "Platform/UserDefaults.h"

#include <QtGui/qguiapplication.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QGuiApplication &benchmarkApplication()
{
    static int argc = 1;
    static char name[] = "scenes-benchmark";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    return application;
}

// Each iteration applies one reading to the followed grill's cook; every `sameEvery` readings
// repeat the whole numbers of the one before, as a grill that holds its temperature does.
void menuBarTitlePerReading(benchmark::State &state)
{
    benchmarkApplication();
    cinderly::LiveDeviceFixture fixture;
    cinderly::FleetStore &store = *fixture.store();
    // A time-sensitive alert leads the title whatever the readings say: without it, the followed
    // grill's readings are what the title shows.
    store.removeAlert(QStringLiteral("alert-deck"));
    cinderly::AppSettings settings(std::make_shared<platform::UserDefaults>());
    settings.setMenuBarSmokerID(QStringLiteral("smoker-backyard"));
    cinderly::MenuBarLabel label(settings);
    label.setStore(&store);
    int trayUpdates = 0;
    QObject::connect(&label, &cinderly::MenuBarLabel::titleChanged, &label, [&] {
        ++trayUpdates;
        benchmark::DoNotOptimize(cinderly::MenuBarLabel::icon(label.title(), 64));
    });
    const std::optional<cinderly::Cook> followed = cinderly::menuBarCook(store, settings.menuBarSmokerID());
    if (!followed) {
        state.SkipWithError("no followed cook");
        return;
    }
    cinderly::Cook cook = *followed;
    const cinderly::Reading base = *cook.latestReading();
    std::int64_t reading = 0;
    const QString before = label.title().text;
    for (auto _ : state) {
        cinderly::Reading next = base;
        next.time = base.time + std::chrono::seconds(++reading);
        // A degree up every fourth reading; the three between round to the same whole numbers.
        next.grill = base.grill.value_or(225) + double(reading / 4) + 0.1 * double(reading % 4);
        cook.readings.append(next);
        store.apply(cook);
    }
    if (trayUpdates == 0) {
        state.SkipWithError("the readings never changed the title");
        return;
    }
    state.counters["trayUpdates"] = trayUpdates;
    state.counters["titleChanges/readings"] = double(trayUpdates) / double(reading);
    benchmark::DoNotOptimize(before);
}
BENCHMARK(menuBarTitlePerReading)->Unit(benchmark::kMicrosecond);

} // namespace
