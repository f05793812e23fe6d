// The device page while ten smokers each stream a reading a second with four probes.
//
// BM_ReadingToBoundPage: the C++ work of one reading, from the store taking the cook the feed's
// message became (FleetStore::apply) to the last binding of the page updated; `shown` 1 is a
// reading of the cook the page shows, 0 one of the nine others. p99 is the 99th percentile. The
// `cpu_` figures count the thread's processor time only, so that on a shared machine they leave
// out the time the thread waited for a core.
//
// BM_LiveChartPaint: the live chart's own paint of the shown cook into a picture of its size
// (1148 x 230), two hours at a reading a second decimated to its series; `cpu_` as above.
//
// BM_PageFrame: the frame's render work after a reading of the shown cook, the page at 1180 x 780
// drawn offscreen by the software renderer, from beforeSynchronizing to frameSwapped: what the
// reading changed is synchronised and drawn (the live chart painted anew).
//
// BM_PageGrab: the whole window drawn again and read back after a reading (grabWindow), an upper
// bound of a frame: a screen's frame repaints only what changed.
//
// BM_MinuteOfReadings: the page shown for a minute of real time while each of the ten smokers
// streams a reading a second, every frame drawn as the window asks for it: the processor time of
// the whole program (all its threads, the drawing threads of Qt's pool among them) as a share of
// one core.
//
//   build/bench/bench/Cinderly/LiveDevice/CinderlyLiveDeviceBenchmarks

#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Smoke.h"
#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/IdleFleetService.h"
#include "Cinderly/LiveDevice/LiveChartPainter.h"

#include "Platform/Tasks/TestClock.h"

#include "bench/Support/QuickViews.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpainter.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgrendererinterface.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr int smokerCount = 10;
// Four hours at a reading a second.
constexpr qint64 initialReadings = 4 * 3600;
const cinderly::Date benchStart = cinderly::Date(1'700'000'000'000ms);

cinderly::Reading benchReading(qint64 index)
{
    cinderly::Reading reading;
    reading.time = benchStart + index * 1s;
    reading.grill = 220 + double(index % 13);
    reading.setpoint = 225;
    for (int probe = 0; probe < 4; ++probe)
        reading.probes.append(120.0 + probe + double(index % 600) * 0.1);
    reading.power = true;
    reading.fan = index % 2 == 0;
    return reading;
}

struct BenchFleet
{
    platform::TestClock clock;
    cinderly::IdleFleetService service;
    std::unique_ptr<cinderly::FleetStore> store;
    QList<cinderly::Cook> cooks;
    qint64 next = initialReadings;

    BenchFleet()
    {
        store = std::make_unique<cinderly::FleetStore>(
            service, cinderly::FleetStore::Environment{&clock, [this] { return benchStart + next * 1s; }, nullptr});
        QList<cinderly::Smoker> smokers;
        cinderly::Smoke smoke;
        smoke.id = QStringLiteral("smoke");
        smoke.title = QStringLiteral("Ten brisket night");
        smoke.canEdit = true;
        for (int number = 0; number < smokerCount; ++number) {
            cinderly::Smoker smoker;
            smoker.id = QStringLiteral("smoker-%1").arg(number);
            smoker.name = QStringLiteral("Smoker %1").arg(number);
            smoker.profile.setpointMin = 180;
            smoker.profile.setpointMax = 500;
            smoker.profile.setpointStep = 5;
            smoker.profile.hasLight = true;
            smoker.profile.canPowerOff = true;
            for (int probe = 0; probe < 4; ++probe)
                smoker.profile.probes.append(cinderly::ProbeChannel{probe, QStringLiteral("Probe %1").arg(probe + 1), 32, 572, false});
            smokers.append(smoker);

            cinderly::Cook cook;
            cook.id = QStringLiteral("cook-%1").arg(number);
            cook.smokerID = smoker.id;
            cook.smokerName = smoker.name;
            cook.title = QStringLiteral("Brisket");
            cook.state = cinderly::CookState::live;
            cook.startedAt = benchStart;
            cook.autoStopHours = 24;
            for (const cinderly::ProbeChannel &channel : smoker.profile.probes)
                cook.probeLabels.append(channel.label);
            cinderly::FoodItem brisket;
            brisket.probeIndex = 0;
            brisket.target = 203;
            brisket.foodType = QStringLiteral("brisket");
            cook.foodItems = {brisket};
            for (qint64 index = 0; index < initialReadings; ++index)
                cook.readings.append(benchReading(index));
            cooks.append(cook);

            cinderly::SmokeDevice device;
            device.id = QStringLiteral("device-%1").arg(number);
            device.kind = QStringLiteral("smoker");
            device.name = smoker.name;
            device.kindLabel = QStringLiteral("Smoker");
            device.smokerID = smoker.id;
            device.cookID = cook.id;
            device.state = cinderly::DeviceState::recording;
            smoke.devices.append(device);
        }
        store->applyLoaded(smokers, cooks, {}, {}, std::nullopt);
        store->mergeSmokes({smoke}, true);
        store->setNow(benchStart + next * 1s);
    }

    // The next reading of the cook of that smoker, as the live feed hands it to the store.
    void read(int number)
    {
        cinderly::Cook &cook = cooks[number];
        cook.readings.append(benchReading(next));
        store->apply(cook);
    }
};

const char *const pageQml = R"(import QtQuick
import Cinderly.LiveDevice
DeviceLiveView { width: 1180; height: 780; smokeID: "smoke"; deviceID: "device-0" })";

std::unique_ptr<QQuickItem> makePage(QQmlEngine &engine, cinderly::FleetStore &store, benchmark::State &state)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(pageQml, QUrl(QStringLiteral("qrc:/bench/DevicePage.qml")));
    std::unique_ptr<QObject> page(component.createWithInitialProperties({{QStringLiteral("store"), QVariant::fromValue(&store)}}));
    if (!page) {
        state.SkipWithError(component.errorString().toUtf8().constData());
        return {};
    }
    return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem *>(page.release()));
}

void BM_ReadingToBoundPage(benchmark::State &state)
{
    benchsupport::ensureQuickApplication();
    BenchFleet fleet;
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> page = makePage(engine, *fleet.store, state);
    if (!page)
        return;
    QCoreApplication::processEvents();
    const int number = state.range(0) == 1 ? 0 : 1;
    std::vector<double> times;
    std::vector<double> processorTimes;
    times.reserve(1 << 20);
    processorTimes.reserve(1 << 20);
    for (auto _ : state) {
        const double processorBegan = benchsupport::threadSeconds();
        const auto began = std::chrono::steady_clock::now();
        fleet.read(number);
        const auto ended = std::chrono::steady_clock::now();
        processorTimes.push_back(benchsupport::threadSeconds() - processorBegan);
        ++fleet.next;
        const double seconds = std::chrono::duration<double>(ended - began).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    state.counters["median_us"] = benchsupport::percentile(times, 0.5) * 1e6;
    state.counters["p99_us"] = benchsupport::percentile(times, 0.99) * 1e6;
    state.counters["cpu_median_us"] = benchsupport::percentile(processorTimes, 0.5) * 1e6;
    state.counters["cpu_p99_us"] = benchsupport::percentile(processorTimes, 0.99) * 1e6;
}
BENCHMARK(BM_ReadingToBoundPage)->ArgName("shown")->Arg(1)->Arg(0)->UseManualTime();

void BM_LiveChartPaint(benchmark::State &state)
{
    benchsupport::ensureQuickApplication();
    BenchFleet fleet;
    cinderly::LiveChartPainter chart;
    chart.setSize(QSizeF(1148, 230));
    chart.setStore(fleet.store.get());
    chart.setCookID(QStringLiteral("cook-0"));
    chart.setWindow(7200);
    QImage picture(1148, 230, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    std::vector<double> processorTimes;
    for (auto _ : state) {
        fleet.read(0);
        // The chart reads the store's clock, which follows `next`.
        ++fleet.next;
        picture.fill(Qt::transparent);
        const double processorBegan = benchsupport::threadSeconds();
        const auto began = std::chrono::steady_clock::now();
        {
            QPainter painter(&picture);
            chart.paint(&painter);
        }
        const auto ended = std::chrono::steady_clock::now();
        processorTimes.push_back(benchsupport::threadSeconds() - processorBegan);
        const double seconds = std::chrono::duration<double>(ended - began).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    state.counters["median_ms"] = benchsupport::percentile(times, 0.5) * 1e3;
    state.counters["p95_ms"] = benchsupport::percentile(times, 0.95) * 1e3;
    state.counters["cpu_median_ms"] = benchsupport::percentile(processorTimes, 0.5) * 1e3;
}
BENCHMARK(BM_LiveChartPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

struct FrameWork
{
    double milliseconds = -1;
    // The main thread's processor time meanwhile: the software renderer draws on it.
    double processorMilliseconds = -1;
};

// The render work of the next frame the window draws, from beforeSynchronizing to frameSwapped;
// -1 when none comes.
FrameWork nextFrame(QQuickWindow &window)
{
    QEventLoop loop;
    QElapsedTimer render;
    double processorStart = 0;
    FrameWork work;
    const auto started = QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, [&] {
        render.start();
        processorStart = benchsupport::threadSeconds();
    }, Qt::DirectConnection);
    const auto swapped = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        if (render.isValid()) {
            work.milliseconds = double(render.nsecsElapsed()) / 1e6;
            work.processorMilliseconds = (benchsupport::threadSeconds() - processorStart) * 1e3;
        }
        loop.quit();
    }, Qt::DirectConnection);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    window.requestUpdate();
    loop.exec();
    QObject::disconnect(started);
    QObject::disconnect(swapped);
    return work;
}

// The page at 1180 x 780 in a window already shown and drawn once.
struct ShownPage
{
    BenchFleet fleet;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> page;
    QObject *chart = nullptr;

    explicit ShownPage(benchmark::State &state)
    {
        window.resize(1180, 780);
        page = makePage(engine, *fleet.store, state);
        if (!page)
            return;
        page->setParentItem(window.contentItem());
        window.show();
        nextFrame(window);
        chart = page->findChild<QObject *>(QStringLiteral("liveChart"));
        if (!chart)
            state.SkipWithError("the page shows no live chart");
    }
    int paints() const { return chart->property("paintCount").toInt(); }
};

void BM_PageFrame(benchmark::State &state)
{
    benchsupport::ensureQuickApplication();
    ShownPage shown(state);
    if (!shown.chart)
        return;
    std::vector<double> frames;
    std::vector<double> processorFrames;
    const int paintsBefore = shown.paints();
    for (auto _ : state) {
        shown.fleet.read(0);
        ++shown.fleet.next;
        const FrameWork frame = nextFrame(shown.window);
        if (frame.milliseconds < 0) {
            state.SkipWithError("no frame came");
            return;
        }
        state.SetIterationTime(frame.milliseconds / 1e3);
        frames.push_back(frame.milliseconds);
        processorFrames.push_back(frame.processorMilliseconds);
    }
    state.counters["median_ms"] = benchsupport::percentile(frames, 0.5);
    state.counters["p95_ms"] = benchsupport::percentile(frames, 0.95);
    state.counters["cpu_median_ms"] = benchsupport::percentile(processorFrames, 0.5);
    state.counters["cpu_p95_ms"] = benchsupport::percentile(processorFrames, 0.95);
    // One paint of the chart a reading: more would be frames nobody asked for.
    state.counters["chart_paints_per_frame"] = double(shown.paints() - paintsBefore) / double(std::max<std::size_t>(1, frames.size()));
}
BENCHMARK(BM_PageFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PageGrab(benchmark::State &state)
{
    benchsupport::ensureQuickApplication();
    ShownPage shown(state);
    if (!shown.chart)
        return;
    std::vector<double> times;
    for (auto _ : state) {
        shown.fleet.read(0);
        ++shown.fleet.next;
        const auto began = std::chrono::steady_clock::now();
        const QImage frame = shown.window.grabWindow();
        const auto ended = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(frame.constBits());
        const double seconds = std::chrono::duration<double>(ended - began).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    state.counters["median_ms"] = benchsupport::percentile(times, 0.5) * 1e3;
    state.counters["p95_ms"] = benchsupport::percentile(times, 0.95) * 1e3;
}
BENCHMARK(BM_PageGrab)->UseManualTime()->Unit(benchmark::kMillisecond);

// The processor time of every thread of this program so far.
double programSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_MinuteOfReadings(benchmark::State &state)
{
    benchsupport::ensureQuickApplication();
    ShownPage shown(state);
    if (!shown.chart)
        return;
    for (auto _ : state) {
        // A reading every tenth of a second, each smoker in turn: one a second for each.
        int tick = 0;
        QTimer readings;
        readings.setTimerType(Qt::PreciseTimer);
        QObject::connect(&readings, &QTimer::timeout, [&] {
            shown.fleet.read(tick % smokerCount);
            if (++tick % smokerCount == 0) {
                ++shown.fleet.next;
                shown.fleet.store->setNow(benchStart + shown.fleet.next * 1s);
            }
        });
        QEventLoop minute;
        QTimer::singleShot(60s, &minute, &QEventLoop::quit);
        const double began = programSeconds();
        readings.start(100);
        minute.exec();
        readings.stop();
        const double used = programSeconds() - began;
        state.SetIterationTime(60);
        state.counters["cpu_ms"] = used * 1e3;
        state.counters["percent_of_a_core"] = used / 60 * 100;
        state.counters["readings"] = tick;
    }
}
BENCHMARK(BM_MinuteOfReadings)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
