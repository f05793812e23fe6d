// The widget snapshot of a full fleet: ten smokers each recording a 72-hour cook read every five
// seconds with four probes, built as the publisher does at the end of its wait.

#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/IdleFleetService.h"
#include "Cinderly/FleetStore/SnapshotPublisher.h"

#include "Platform/Tasks/TestClock.h"

#include <benchmark/benchmark.h>

#include <QtCore/qcoreapplication.h>

using namespace std::chrono_literals;

namespace cinderly {

namespace {

constexpr int snapshotSmokers = 10;
constexpr int readingsIn72Hours = 72 * 3600 / 5;
const Date snapshotNow = Date(1'700'000'000'000ms);

// `connectedProbes` of the four probes report from the start; the others never do.
Cook cookOf72Hours(int number, int connectedProbes)
{
    Cook cook;
    cook.id = QStringLiteral("cook-%1").arg(number);
    cook.smokerID = QStringLiteral("smoker-%1").arg(number);
    cook.state = CookState::live;
    cook.startedAt = snapshotNow - 72h;
    cook.probeLabels = {QStringLiteral("Probe 1"), QStringLiteral("Probe 2"), QStringLiteral("Probe 3"), QStringLiteral("Probe 4")};
    for (int i = 0; i < readingsIn72Hours; ++i) {
        Reading reading;
        reading.time = cook.startedAt + i * 5s;
        reading.grill = 225 + i % 7;
        reading.setpoint = 225;
        for (int probe = 0; probe < 4; ++probe)
            reading.probes.append(probe < connectedProbes ? std::optional<double>(120.0 + probe + i % 50 * 0.1) : std::nullopt);
        cook.readings.append(reading);
    }
    for (int hour = 0; hour < 72; hour += 3) {
        Mark mark;
        mark.id = QStringLiteral("mark-%1").arg(hour);
        mark.time = cook.startedAt + std::chrono::hours(hour);
        mark.kind = QStringLiteral("spritzed");
        cook.marks.append(mark);
    }
    cook.foodItems = {FoodItem{.id = QStringLiteral("food"), .foodType = QStringLiteral("brisket"), .probeIndex = 0, .target = 203}};
    return cook;
}

void BM_MakeSnapshot(benchmark::State &state)
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);

    platform::TestClock clock;
    cinderly::IdleFleetService service;
    FleetStore store(service, FleetStore::Environment{&clock, [] { return snapshotNow; }});
    QList<Smoker> smokers;
    QList<Cook> cooks;
    for (int number = 0; number < snapshotSmokers; ++number) {
        Smoker smoker;
        smoker.id = QStringLiteral("smoker-%1").arg(number);
        smoker.name = QStringLiteral("Smoker %1").arg(number);
        for (int probe = 0; probe < 4; ++probe)
            smoker.profile.probes.append(ProbeChannel{.index = probe, .label = QStringLiteral("Probe %1").arg(probe + 1)});
        smokers.append(smoker);
        cooks.append(cookOf72Hours(number, int(state.range(0))));
    }
    store.applyLoaded(smokers, cooks, {}, {}, std::nullopt);
    SnapshotPublisher publisher(SnapshotPublisher::Environment{&clock, [] { return snapshotNow; }});
    const SnapshotPublisher::Settings settings;
    for (auto _ : state)
        benchmark::DoNotOptimize(publisher.makeSnapshot(store, settings, true));
}

} // namespace

} // namespace cinderly

// Four probes in use, and the case of a probe never plugged in, whose start value and chart line
// are looked for over the whole cook.
BENCHMARK(cinderly::BM_MakeSnapshot)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond);
