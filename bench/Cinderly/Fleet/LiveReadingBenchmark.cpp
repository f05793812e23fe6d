// One live reading through the fleet store and the list models to the properties bound to them:
// the dashboard's smoker cards, the list of recordings and the probe grid of the cook that read,
// as delegates of QML items (their bindings evaluated, no window, so no scene graph frame). The
// time is that of FleetStore::apply(cook), which returns once the last dataChanged handler has;
// it should stay under 50 µs and flat in the number of smokers and in the cook's length, and so
// should the allocations of one reading. `views` 0 is the store alone, 1 the store with the three
// list models and no delegates, 2 the whole path; p95 is the 95th percentile of the readings.
//
//   build/bench/bench/Cinderly/Fleet/CinderlyFleetBenchmarks

#include "AllocationCounter.h"

#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/IdleFleetService.h"

#include "Platform/Tasks/TestClock.h"

#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

const cinderly::Date readingStart = cinderly::Date(1'700'000'000'000ms);
constexpr auto readingInterval = 5s;

void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    // No window is shown: the benchmark runs where no display is.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
}

cinderly::Reading readingAt(qint64 index)
{
    cinderly::Reading reading;
    reading.time = readingStart + index * readingInterval;
    reading.grill = 220 + double(index % 13);
    reading.setpoint = 225;
    for (int probe = 0; probe < 4; ++probe)
        reading.probes.append(120.0 + probe + double(index % 50) * 0.1);
    return reading;
}

cinderly::Smoker smokerNumber(int number)
{
    cinderly::Smoker smoker;
    smoker.id = QStringLiteral("smoker-%1").arg(number);
    smoker.name = QStringLiteral("Smoker %1").arg(number);
    smoker.profile.modelName = QStringLiteral("PB1150");
    for (int probe = 0; probe < 4; ++probe)
        smoker.profile.probes.append(cinderly::ProbeChannel{probe, QStringLiteral("Probe %1").arg(probe + 1), 32, 572, false});
    return smoker;
}

cinderly::Cook cookOf(int number, qint64 readings)
{
    cinderly::Cook cook;
    cook.id = QStringLiteral("cook-%1").arg(number);
    cook.smokerID = QStringLiteral("smoker-%1").arg(number);
    cook.smokerName = QStringLiteral("Smoker %1").arg(number);
    cook.title = QStringLiteral("Brisket");
    cook.state = cinderly::CookState::live;
    cook.startedAt = readingStart;
    cook.probeLabels = {QStringLiteral("Probe 1"), QStringLiteral("Probe 2"), QStringLiteral("Probe 3"), QStringLiteral("Probe 4")};
    for (qint64 index = 0; index < readings; ++index)
        cook.readings.append(readingAt(index));
    return cook;
}

// Cards as views declare them: each delegate's required properties are the roles it shows, and
// one property derived from them stands for what the card computes.
const char *const dashboardQml = R"(import QtQuick
import Cinderly.Fleet
Item {
    id: page
    property FleetStore store
    property string cookID
    Repeater {
        model: SmokerListModel { store: page.store; unit: "C" }
        delegate: Item {
            required property string name
            required property var cookTitle
            required property var badge
            required property var grillText
            required property var lastReadingAt
            required property bool hasTimeSensitiveAlert
            readonly property bool showsTemperature: grillText !== undefined
        }
    }
    Repeater {
        model: CookListModel { store: page.store; unit: "C" }
        delegate: Item {
            required property string title
            required property var grillText
            required property var setpointText
            required property var lastReadingAt
            readonly property bool showsTemperature: grillText !== undefined
        }
    }
    Repeater {
        model: ProbeListModel { store: page.store; cookID: page.cookID; unit: "C" }
        delegate: Item {
            required property string label
            required property var value
            required property string valueText
            required property string targetText
            readonly property bool connectedProbe: value !== undefined
        }
    }
})";

const char *const modelsQml = R"(import QtQuick
import Cinderly.Fleet
Item {
    id: page
    property FleetStore store
    property string cookID
    SmokerListModel { store: page.store; unit: "C" }
    CookListModel { store: page.store; unit: "C" }
    ProbeListModel { store: page.store; cookID: page.cookID; unit: "C" }
})";

// state.range(0): smokers, each recording; state.range(1): hours of readings every 5 seconds.
void BM_LiveReadingToBoundProperties(benchmark::State &state)
{
    ensureGuiApplication();
    const int smokers = int(state.range(0));
    const qint64 readings = state.range(1) * 3600 / 5;

    platform::TestClock clock;
    cinderly::IdleFleetService service;
    auto store = std::make_unique<cinderly::FleetStore>(
        service, cinderly::FleetStore::Environment{&clock, [] { return readingStart; }, nullptr});
    QList<cinderly::Smoker> fleet;
    QList<cinderly::Cook> cooks;
    for (int number = 0; number < smokers; ++number) {
        fleet.append(smokerNumber(number));
        cooks.append(cookOf(number, readings));
    }
    store->applyLoaded(fleet, cooks, {}, {}, std::nullopt);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(state.range(2) == 2 ? dashboardQml : state.range(2) == 1 ? modelsQml : "import QtQml\nQtObject { property var store; property string cookID }", QUrl(QStringLiteral("qrc:/bench/Dashboard.qml")));
    // The reading goes to the last smoker's cook, so that it is the furthest row.
    const QString readingCookID = cooks.last().id;
    std::unique_ptr<QObject> page(component.createWithInitialProperties(
        {{QStringLiteral("store"), QVariant::fromValue(store.get())}, {QStringLiteral("cookID"), readingCookID}}));
    if (!page) {
        state.SkipWithError(component.errorString().toUtf8().constData());
        return;
    }

    cinderly::Cook cook = cooks.last();
    qint64 next = readings;
    qint64 allocationCount = 0;
    std::vector<double> times;
    times.reserve(1 << 20);
    for (auto _ : state) {
        cook.readings.append(readingAt(next++));
        allocations::start();
        const auto began = std::chrono::steady_clock::now();
        store->apply(cook);
        const auto ended = std::chrono::steady_clock::now();
        allocations::stop();
        allocationCount += allocations::calls();
        const double seconds = std::chrono::duration<double>(ended - began).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    std::sort(times.begin(), times.end());
    state.counters["p95_us"] = times.empty() ? 0 : times[times.size() * 95 / 100] * 1e6;
    state.counters["allocations"] = benchmark::Counter(double(allocationCount) / double(state.iterations()));
    state.counters["readings"] = double(cook.readings.size());
}
BENCHMARK(BM_LiveReadingToBoundProperties)
    ->ArgNames({"smokers", "hours", "views"})
    ->Args({4, 72, 0})
    ->Args({4, 72, 1})
    ->Args({1, 1, 2})
    ->Args({4, 1, 2})
    ->Args({10, 1, 2})
    ->Args({1, 72, 2})
    ->Args({4, 72, 2})
    ->Args({10, 72, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
