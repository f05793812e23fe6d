// The page of a finished smoke already in the store: a 72-hour cook at a reading every 30 seconds
// (the chart samples it to its 500 points), 200 notes, half of them with a photo whose thumbnail is
// in the photo cache, at 1180×780, drawn offscreen by the software renderer.
//
// BM_SmokePageFirstFrame: from the page's creation to its first frame swapped (goal 150 ms).
// BM_SmokePageOtherReading: from a reading of another smoker's cook to the page's next frame.
// BM_SmokePageScroll: the page scrolled down through its timeline, each frame's render work from
// beforeSynchronizing to frameSwapped (goal: 95th percentile under 16 ms), beside
// BM_PlainRowsScroll, the same timeline rows as plain texts in a list.
//
//   build/bench/bench/Cinderly/SmokeDetail/CinderlySmokeDetailBenchmarks

#include "Cinderly/App/AppModel.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Smoke.h"
#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include "CinderlyMedia/PhotoCache.h"
#include "Platform/Tasks/TestClock.h"
#include "Platform/UserDefaults.h"

#include "bench/Support/QuickViews.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qimage.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgrendererinterface.h>
#include <QtTest/qtest.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const cinderly::Date benchNow = cinderly::Date(1'700'000'000'000ms);
const QString smokeID = u"smoke-long"_s;

// The application model over one finished smoke with its long cook and many notes, never started:
// nothing reaches a network, and its files stay in a temporary folder.
struct LongSmoke
{
    LongSmoke()
        : photos(folder.filePath(u"photos"_s), cinderly::media::PhotoCache::defaultLimit)
    {
        cinderly::AppModel::Environment environment;
        environment.defaults = std::make_shared<platform::UserDefaults>();
        environment.clock = &clock;
        environment.now = [] { return benchNow; };
        environment.live.clock = &clock;
        environment.smokes.photoCache = &photos;
        environment.smokes.exportFolder = folder.filePath(u"exports"_s);
        environment.store.clock = &clock;
        environment.publisher.clock = &clock;
        environment.publisher.write = [](const cinderly::SharedSnapshot &) { return true; };
        environment.supportFilesRoot = folder.filePath(u"support"_s);
        environment.appendPendingAction = [](const cinderly::PendingAction &) { return true; };
        environment.deletePendingActions = [] {};
        environment.removeCachedPhotos = [] {};
        environment.setCrashUser = [](const std::optional<QString> &) {};
        environment.runningForPreviews = true;
        app = std::make_unique<cinderly::AppModel>(std::move(environment));
        fill(*app->store());
    }
    ~LongSmoke()
    {
        // The model's waits sleep on the clock.
        app.reset();
    }

    cinderly::FleetStore &store() const { return *app->store(); }

    void fill(cinderly::FleetStore &store)
    {
        const cinderly::Date start = benchNow - 74h;
        const cinderly::Date end = start + 72h;
        cinderly::Smoker smoker;
        smoker.id = u"smoker-1"_s;
        smoker.name = u"Backyard"_s;
        cinderly::Cook cook;
        cook.id = u"cook-1"_s;
        cook.smokerID = smoker.id;
        cook.smokerName = smoker.name;
        cook.state = cinderly::CookState::stopped;
        cook.startedAt = start;
        cook.stoppedAt = end;
        cook.probeLabels = {u"Brisket"_s, u"Point"_s};
        for (cinderly::Date at = start; at <= end; at += 30s) {
            const double progress = double((at - start).count()) / double((end - start).count());
            cinderly::Reading reading;
            reading.time = at;
            reading.grill = 250 + 5 * std::sin(progress * 400);
            reading.setpoint = 250;
            reading.probes = {40 + 160 * (1 - std::exp(-3 * progress)), 38 + 150 * (1 - std::exp(-2.5 * progress))};
            cook.readings.append(reading);
        }
        store.applyLoaded({smoker}, {cook}, {}, {}, std::nullopt);

        cinderly::Smoke smoke;
        smoke.id = smokeID;
        smoke.title = u"Three-day brisket"_s;
        smoke.timeZoneID = u"America/Chicago"_s;
        smoke.anchor = cinderly::ScheduleAnchor::start;
        smoke.anchorAt = start;
        smoke.isLoaded = true;
        smoke.canEdit = true;
        smoke.canDelete = true;
        const QList<std::pair<cinderly::PhaseKind, QString>> phases{
            {cinderly::PhaseKind::preheat, u"Preheat"_s}, {cinderly::PhaseKind::smoke, u"Smoke"_s},
            {cinderly::PhaseKind::tenderize, u"Wrap"_s}, {cinderly::PhaseKind::rest, u"Rest"_s}};
        for (qsizetype index = 0; index < phases.size(); ++index) {
            cinderly::SmokePhase phase;
            phase.id = u"p"_s + QString::number(index);
            phase.kind = phases[index].first;
            phase.name = phases[index].second;
            phase.plannedDuration = 18 * 3600;
            phase.startedAt = start + index * 18h;
            smoke.phases.append(phase);
        }
        smoke.finishedAt = end;
        cinderly::SmokeDevice device;
        device.id = u"device-1"_s;
        device.kind = u"smoker"_s;
        device.name = smoker.name;
        device.smokerID = smoker.id;
        device.cookID = cook.id;
        device.state = cinderly::DeviceState::stopped;
        device.startedAt = start;
        smoke.devices = {device};
        // One picture stands for every thumbnail: what is measured is reading and decoding them.
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(QColor(140, 80, 40));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG");
        for (int index = 0; index < 200; ++index) {
            cinderly::SmokeNote note;
            note.id = u"note-"_s + QString::number(index);
            note.time = start + index * 21min;
            note.text = u"Note "_s + QString::number(index) + u": bark looks good, spritzed the flat."_s;
            if (index % 2 == 0) {
                note.photos.append(cinderly::SmokePhoto{note.id + u"-photo"_s, note.id});
                if (!photos.store(bytes, note.photos.first().id, cinderly::models::PhotoRendition::thumb, smokeID))
                    std::fputs("a photo was not cached; the page shows its placeholder\n", stderr);
            }
            smoke.smokeNotes.append(note);
        }
        smoke.photoCount = 100;
        store.mergeSmokes({smoke}, true);
    }

    platform::TestClock clock;
    QTemporaryDir folder;
    cinderly::media::PhotoCache photos;
    std::unique_ptr<cinderly::AppModel> app;
};

// The page, or the timeline's rows as plain texts.
QString pageSource(bool plain)
{
    if (!plain) {
        return u"import QtQuick\nimport Cinderly.SmokeDetail\n"
               "SmokeDetailPage { width: 1180; height: 780; unit: \"F\" }"_s;
    }
    return u"import QtQuick\nimport Cinderly.SmokeDetail\n"
           "ListView { id: list; width: 1180; height: 780; property var store; property var app; property string smokeID\n"
           "  model: TimelineModel { store: list.store; smokeID: list.smokeID; showsAutomatic: true }\n"
           "  delegate: Text { required property string title; required property string time; height: 56; width: 1180\n"
           "    text: time + \" \" + title; textFormat: Text.PlainText } }"_s;
}

// The page in a window of its own, or none when it could not be made or drawn.
std::optional<benchsupport::QuickPage> makePage(QQmlEngine &engine, LongSmoke &fixture, bool plain,
                                                double *firstFrame = nullptr)
{
    return benchsupport::showPage(engine, pageSource(plain).toUtf8(), QUrl(u"qrc:/bench/SmokePage.qml"_s),
                                  {{u"store"_s, QVariant::fromValue(&fixture.store())},
                                   {u"app"_s, QVariant::fromValue(fixture.app.get())},
                                   {u"smokeID"_s, smokeID}},
                                  firstFrame);
}

void BM_SmokePageFirstFrame(benchmark::State &state)
{
    benchsupport::ensureQuickApplication();
    LongSmoke fixture;
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    benchsupport::firstFrames(state, [&](double *first) { return makePage(engine, fixture, false, first); });
}
BENCHMARK(BM_SmokePageFirstFrame)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

void scrolling(benchmark::State &state, bool plain)
{
    benchsupport::ensureQuickApplication();
    LongSmoke fixture;
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    std::optional<benchsupport::QuickPage> made = makePage(engine, fixture, plain);
    if (!made) {
        state.SkipWithError("the page was not drawn");
        return;
    }
    benchsupport::QuickPage &page = *made;
    QQuickItem *scroller = plain ? page.root.get() : page.root->findChild<QQuickItem *>(u"smokeScroll"_s);
    if (!scroller) {
        state.SkipWithError("no scroll view");
        return;
    }
    benchsupport::scrollFrames(state, *page.window, *scroller, 60);
}

void BM_SmokePageScroll(benchmark::State &state) { scrolling(state, false); }
void BM_PlainRowsScroll(benchmark::State &state) { scrolling(state, true); }
BENCHMARK(BM_SmokePageScroll)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRowsScroll)->Iterations(300)->Unit(benchmark::kMillisecond);

// A reading of another smoker's cook, the page drawn after it.
[[gnu::noinline]] bool readAndDraw(cinderly::FleetStore &store, cinderly::Cook &elsewhere, benchsupport::FrameRenders &renders)
{
    cinderly::Reading reading = elsewhere.readings.back();
    reading.time += 5s;
    elsewhere.readings.append(reading);
    cinderly::FleetStore::CookMap cooks = store.cooks();
    cooks.insert(elsewhere.id, elsewhere);
    store.setCooks(std::move(cooks));
    // A reading that changes nothing on the page draws nothing: asking for the frame makes every
    // reading end at a swap, so that the figures compare.
    return renders.drawNext();
}

// The page shown while another smoker records: the store announces each of its readings. Under
// callgrind, `--collect-atstart=no --toggle-collect='*readAndDraw*'` counts one reading's work.
void BM_SmokePageOtherReading(benchmark::State &state)
{
    benchsupport::ensureQuickApplication();
    LongSmoke fixture;
    cinderly::Cook elsewhere;
    elsewhere.id = u"cook-2"_s;
    elsewhere.smokerID = u"smoker-2"_s;
    elsewhere.state = cinderly::CookState::live;
    elsewhere.startedAt = benchNow - 1h;
    cinderly::Reading first;
    first.time = elsewhere.startedAt;
    first.grill = 225;
    first.probes = {40};
    elsewhere.readings.append(first);
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    std::optional<benchsupport::QuickPage> page = makePage(engine, fixture, false);
    if (!page) {
        state.SkipWithError("the page was not drawn");
        return;
    }
    benchsupport::FrameRenders renders(*page->window);
    std::vector<double> readings;
    std::vector<double> processor;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double began = benchsupport::threadSeconds();
        if (!readAndDraw(fixture.store(), elsewhere, renders)) {
            state.SkipWithError("the frame after a reading was never drawn");
            return;
        }
        processor.push_back((benchsupport::threadSeconds() - began) * 1e3);
        readings.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(readings.back() / 1e3);
    }
    state.counters["median_ms"] = benchsupport::percentile(readings, 0.5);
    state.counters["cpu_median_ms"] = benchsupport::percentile(processor, 0.5);
    state.counters["render_median_ms"] = benchsupport::percentile(renders.times(), 0.5);
}
BENCHMARK(BM_SmokePageOtherReading)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
