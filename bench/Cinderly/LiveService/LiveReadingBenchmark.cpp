// Four smokers each recording a long cook, one reading a second each: the main thread's time per
// reading from the live feed through the service's cook cache into the fleet store, at three
// lengths of cook. Flat across the lengths means no whole-cook copy or compare per reading.
// Each reading takes the feed's two steps: the smoker's live state merges the message, then the
// service appends the merged reading to the cached cook and hands the cook to the store.

#include "Cinderly/LiveService/LiveService.h"

#include "bench/Cinderly/LiveService/IdleFleetStore.h"

#include "CinderlyLive/LiveEvent.h"
#include "CinderlyLive/LiveState.h"

#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Live/LiveSnapshot.h"
#include "CinderlyModels/Smokers/Smoker.h"

#include "Platform/UserDefaults.h"

#include <benchmark/benchmark.h>

#include <QtCore/qcoreapplication.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Keeps every cook it is given, as the fleet store does.
class KeepingStore final : public benchlive::IdleFleetStore<>
{
public:
    using IdleFleetStore::apply;
    void apply(const Cook &cook) override { cooks.insert(cook.id, cook); }

    QHash<QString, Cook> cooks;
};

constexpr int smokerCount = 4;
constexpr std::int64_t startMilliseconds = 1'700'000'000'000;

models::Reading liveReading(std::int64_t second);

// What a feed does with one reading message.
bool feedReading(LiveService &service, live::LiveState &state, const QString &cookID, std::int64_t second)
{
    models::RealtimeReading message;
    message.smokerId = state.smokerID;
    message.cookId = cookID;
    message.reading = liveReading(second);
    state.apply(live::LiveEvent{std::move(message)}, models::Timestamp{startMilliseconds + second * 1000});
    state.chartNeedsReload = false;
    state.pendingChartReadings.clear();
    state.pendingChartEvents.clear();
    return service.applyLiveReading(cookID, *state.latest, state.smokerID);
}

models::Reading liveReading(std::int64_t second)
{
    models::Reading reading;
    reading.receivedAt = models::Timestamp{startMilliseconds + second * 1000};
    reading.unit = models::TemperatureUnit::fahrenheit;
    reading.grill = 225 + second % 7;
    reading.setpoint = 225;
    reading.probes = {models::ProbeReading{u"food-1"_s, true, 150.0 + double(second % 50), 203.0},
                      models::ProbeReading{u"food-2"_s, true, 140.0, std::nullopt}};
    reading.state.power = true;
    return reading;
}

void readingThroughService(benchmark::State &state)
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);

    KeepingStore store;
    LiveService::Environment environment;
    environment.defaults = std::make_shared<platform::UserDefaults>();
    environment.watchTimeZone = false;
    LiveService service(nullptr, std::nullopt, environment);
    service.setStore(&store);

    std::vector<live::LiveState> states;
    QStringList cookIDs;
    for (int index = 0; index < smokerCount; ++index) {
        models::Smoker smoker;
        smoker.id = u"smoker-"_s + QString::number(index);
        models::LiveSnapshot snapshot;
        snapshot.smokerId = smoker.id;
        models::Cook cook;
        cook.id = u"cook-"_s + QString::number(index);
        cook.smokerId = smoker.id;
        cook.state = models::CookState::live;
        cook.startedAt = models::Timestamp{startMilliseconds};
        snapshot.cook = cook;
        snapshot.latest = liveReading(0);
        service.apply(snapshot, smoker);
        states.emplace_back(smoker.id);
        cookIDs.append(cook.id);
    }
    const std::int64_t hours = state.range(0);
    std::int64_t second = 1;
    for (; second < hours * 3600; ++second) {
        for (int index = 0; index < smokerCount; ++index)
            feedReading(service, states[std::size_t(index)], cookIDs.at(index), second);
    }
    for (auto _ : state) {
        for (int index = 0; index < smokerCount; ++index)
            benchmark::DoNotOptimize(feedReading(service, states[std::size_t(index)], cookIDs.at(index), second));
        ++second;
    }
    state.SetItemsProcessed(state.iterations() * smokerCount);
    state.counters["readings per cook"] = double(second);
}

BENCHMARK(readingThroughService)->Arg(1)->Arg(24)->Arg(72)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace cinderly
