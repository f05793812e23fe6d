// The main smoke chart of a 72-hour recording read every second (grill and four probes, a second
// smoker, notes and phases) at 1600 × 404, the wide layout, and 50 curve thumbnails at 52 × 36,
// drawn by Qt Quick's software renderer into an offscreen window. Each figure is the render work
// of one frame, from beforeSynchronizing to frameSwapped, over 40 frames: the first paint of the
// chart, a hover (which must draw nothing of the chart below it), a repaint after a new reading,
// and a repaint after a new reading while the smoke is still recording.
// median_ms is the wall clock, the goals' measure; cpu_median_ms the processor time of the same
// frames over every thread, which a loaded machine inflates far less.
//
//   build/bench/bench/Cinderly/Charts/CinderlyChartsBenchmarks [--dpr=2]

#include "Cinderly/Charts/Gallery/ChartFixtures.h"
#include "Cinderly/Charts/EmberCharts.h"
#include "Cinderly/Charts/SmokeChartPainter.h"
#include "Cinderly/Charts/SmokeChartSource.h"
#include "Cinderly/DesignSystem/Style/ControlsStyle.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickpainteditem.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgrendererinterface.h>

#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS
#endif

#include <algorithm>
#include <ctime>
#include <cstring>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr QSize chartSize(1600, 404);
constexpr int measuredFrames = 40;

// Processor time of the whole process (the painting threads Qt fills with included): on a shared
// machine it says what a frame costs when the wall clock also counts waiting for a core.
double processorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The processor time of the last frame nextFrameMilliseconds timed.
double lastFrameProcessorMilliseconds = -1;

// The render work of the next frame the window draws, in milliseconds; -1 when none comes.
double nextFrameMilliseconds(QQuickWindow &window)
{
    QEventLoop loop;
    QElapsedTimer timer;
    double milliseconds = -1;
    double processorStart = 0;
    lastFrameProcessorMilliseconds = -1;
    const auto started = QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, [&] {
        timer.start();
        processorStart = processorMilliseconds();
    }, Qt::DirectConnection);
    const auto swapped = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        if (timer.isValid()) {
            milliseconds = double(timer.nsecsElapsed()) / 1e6;
            lastFrameProcessorMilliseconds = processorMilliseconds() - processorStart;
        }
        loop.quit();
    }, Qt::DirectConnection);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    window.requestUpdate();
    loop.exec();
    QObject::disconnect(started);
    QObject::disconnect(swapped);
    return milliseconds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Wall-clock frames, and the processor time of the same frames. Under callgrind, the instructions
// from its making to reportFrames go into a dump of their own, one a benchmark in their order.
struct Frames
{
    std::vector<double> wall;
    std::vector<double> processor;

    Frames() { CALLGRIND_ZERO_STATS; }

    // The last frame timed; its wall time in milliseconds.
    double add(double milliseconds)
    {
        wall.push_back(milliseconds);
        processor.push_back(lastFrameProcessorMilliseconds);
        return milliseconds;
    }
};

void reportFrames(benchmark::State &state, Frames frames)
{
    CALLGRIND_DUMP_STATS;
    if (frames.wall.empty())
        return;
    state.counters["median_ms"] = median(frames.wall);
    std::sort(frames.wall.begin(), frames.wall.end());
    state.counters["p95_ms"] = frames.wall[std::min(frames.wall.size() - 1, frames.wall.size() * 95 / 100)];
    state.counters["cpu_median_ms"] = median(frames.processor);
}

// The three-day fixture read every second, and a second model with one reading more, so that
// each repaint follows a real change.
struct ChartData
{
    cinderly::chartfixtures::Scene scene = cinderly::chartfixtures::threeDays(1s);
    cinderly::SmokeChartModel model;
    cinderly::SmokeChartModel withReading;

    ChartData()
    {
        model = scene.model();
        cinderly::chartfixtures::Scene later = scene;
        for (cinderly::Cook &cook : later.cooks) {
            cinderly::Reading next = cook.readings.back();
            next.time += 1s;
            next.probes.front() = *next.probes.front() + 0.5;
            cook.readings.append(next);
        }
        withReading = later.model();
    }

    static const ChartData &shared()
    {
        static const ChartData data;
        return data;
    }
};

// The three days still recording: the lead smoker live in its rest phase of `restHours` from 64
// hours in, the last reading now. A rest planned to end before now leaves now the latest end, so
// the time axis moves with every reading; one planned to end later keeps the axis where it is.
struct LiveRecording
{
    cinderly::chartfixtures::Scene scene = cinderly::chartfixtures::threeDays(1s);

    explicit LiveRecording(double restHours)
    {
        cinderly::Cook &lead = scene.cooks[QStringLiteral("three")];
        lead.state = cinderly::CookState::live;
        lead.stoppedAt.reset();
        scene.smoke.serverStatus = cinderly::SmokeStatus::active;
        scene.smoke.finishedAt.reset();
        scene.smoke.devices[0].state = cinderly::DeviceState::recording;
        scene.smoke.phases.back().plannedDuration = restHours * 3600;
        scene.smokes.insert(scene.smoke.id, scene.smoke);
        scene.now = lead.readings.back().time;
    }

    // A reading more on the lead smoker a second later, and the model built again from the smoke
    // and its cooks, as the smoke page does.
    cinderly::SmokeChartModel next()
    {
        cinderly::Cook &lead = scene.cooks[QStringLiteral("three")];
        cinderly::Reading reading = lead.readings.back();
        reading.time += 1s;
        reading.probes.front() = *reading.probes.front() + 0.01;
        lead.readings.append(reading);
        scene.now = reading.time;
        return scene.model();
    }
};

struct ChartWindow
{
    QQmlEngine engine;
    QQuickWindow window;
    cinderly::SmokeChartSource source;
    std::unique_ptr<QQuickItem> chart;

    ChartWindow()
        : ChartWindow(ChartData::shared().scene, ChartData::shared().model)
    {
    }

    ChartWindow(const cinderly::chartfixtures::Scene &scene, const cinderly::SmokeChartModel &model)
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        window.resize(chartSize);
        window.show();
        source.setContent(scene.smoke, scene.cooks, model);
        nextFrameMilliseconds(window);
    }

    QQuickItem *load()
    {
        QQmlComponent component(&engine);
        component.setData(R"(import QtQuick
import Cinderly.Charts
EmberSmokeChart { width: 1600; height: 404; layout: ChartLayout.Wide })",
                          QUrl(QStringLiteral("qrc:/bench/Chart.qml")));
        QObject *object = component.beginCreate(engine.rootContext());
        if (object) {
            component.setInitialProperties(object, {{QStringLiteral("source"), QVariant::fromValue(&source)}});
            component.completeCreate();
        }
        chart.reset(qobject_cast<QQuickItem *>(object));
        if (chart)
            chart->setParentItem(window.contentItem());
        else
            qWarning("%s", qPrintable(component.errorString()));
        return chart.get();
    }

    QQuickItem *part(const char *name) const { return chart->findChild<QQuickItem *>(QLatin1String(name)); }
    int canvasPaints() const { return part("chartCanvas")->property("paintCount").toInt(); }
    // Painted pictures at least half the chart's size: the cached layers.
    int fullSizePictures() const
    {
        int count = 0;
        for (const QQuickPaintedItem *item : chart->findChildren<QQuickPaintedItem *>()) {
            if (item->isVisible() && item->width() * item->height() >= 0.5 * chartSize.width() * chartSize.height())
                ++count;
        }
        return count;
    }
};

void BM_SmokeChartFirstPaint(benchmark::State &state)
{
    ChartWindow chart;
    Frames frames;
    for (auto _ : state) {
        if (!chart.load()) {
            state.SkipWithError("the chart does not load");
            return;
        }
        const double milliseconds = frames.add(nextFrameMilliseconds(chart.window));
        state.SetIterationTime(milliseconds / 1000);
        state.counters["fullSizePictures"] = chart.fullSizePictures();
        chart.chart.reset();
    }
    reportFrames(state, frames);
}
BENCHMARK(BM_SmokeChartFirstPaint)->Iterations(measuredFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SmokeChartHover(benchmark::State &state)
{
    ChartWindow chart;
    if (!chart.load()) {
        state.SkipWithError("the chart does not load");
        return;
    }
    nextFrameMilliseconds(chart.window);
    QQuickItem *cursor = chart.part("chartCursor");
    const ChartData &data = ChartData::shared();
    const int paintsBefore = chart.canvasPaints();
    Frames frames;
    int step = 0;
    for (auto _ : state) {
        // The pointer moves across the recording, a few points at a time.
        const cinderly::Date time = data.scene.cooks.begin()->readings.front().time + std::chrono::minutes(20 + 10 * step++);
        cursor->setProperty("time", QDateTime::fromMSecsSinceEpoch(cinderly::millisecondsSince1970(time), QTimeZone::utc()));
        const double milliseconds = frames.add(nextFrameMilliseconds(chart.window));
        state.SetIterationTime(milliseconds / 1000);
    }
    state.counters["canvasPaints"] = chart.canvasPaints() - paintsBefore;
    state.counters["fullSizePictures"] = chart.fullSizePictures();
    reportFrames(state, frames);
}
BENCHMARK(BM_SmokeChartHover)->Iterations(measuredFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SmokeChartNewReading(benchmark::State &state)
{
    ChartWindow chart;
    if (!chart.load()) {
        state.SkipWithError("the chart does not load");
        return;
    }
    nextFrameMilliseconds(chart.window);
    const ChartData &data = ChartData::shared();
    Frames frames;
    bool later = false;
    for (auto _ : state) {
        later = !later;
        chart.source.setModel(later ? data.withReading : data.model);
        const double milliseconds = frames.add(nextFrameMilliseconds(chart.window));
        state.SetIterationTime(milliseconds / 1000);
    }
    state.counters["fullSizePictures"] = chart.fullSizePictures();
    reportFrames(state, frames);
}
BENCHMARK(BM_SmokeChartNewReading)->Iterations(measuredFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

// A new reading each frame on a smoke still recording, the model built again each time: with now
// the time axis's end (moving) or a later planned end (staying). axisMoves counts the frames whose
// model's time axis differs from the frame's before.
void BM_SmokeChartLiveReading(benchmark::State &state)
{
    const bool axisMoves = state.range(0) != 0;
    LiveRecording live(axisMoves ? 7 : 12);
    cinderly::SmokeChartModel model = live.next();
    ChartWindow chart(live.scene, model);
    if (!chart.load()) {
        state.SkipWithError("the chart does not load");
        return;
    }
    nextFrameMilliseconds(chart.window);
    Frames frames;
    int moved = 0;
    const int paintsBefore = chart.canvasPaints();
    for (auto _ : state) {
        const cinderly::SmokeChartModel later = live.next();
        moved += later.t0 != model.t0 || later.t1 != model.t1;
        model = later;
        chart.source.setModel(model);
        const double milliseconds = frames.add(nextFrameMilliseconds(chart.window));
        state.SetIterationTime(milliseconds / 1000);
    }
    state.counters["axisMoves"] = moved;
    state.counters["canvasPaints"] = chart.canvasPaints() - paintsBefore;
    state.counters["fullSizePictures"] = chart.fullSizePictures();
    reportFrames(state, frames);
}
BENCHMARK(BM_SmokeChartLiveReading)
    ->ArgName("axisMoves")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(measuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The painter alone into an image of the chart's size, without the scene graph: the finished
// smoke, or the one still recording.
void BM_SmokeChartPainter(benchmark::State &state)
{
    const ChartData &data = ChartData::shared();
    const cinderly::SmokeChartModel visible =
        cinderly::SmokeChartModel::visible(state.range(0) != 0 ? LiveRecording(7).next() : data.model);
    const qreal ratio = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").toDouble() : 1;
    // As Qt Quick's software renderer draws a painted item: a picture of ratio 1, a scaled painter.
    QImage image(chartSize * ratio, QImage::Format_ARGB32_Premultiplied);
    const cinderly::EmberChartPainter painter{visible, cinderly::EmberChartMetrics::forLayout(cinderly::SmokeDetailLayout::wide),
                                              QSizeF(chartSize), cinderly::ChartLook{}, QLocale()};
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter target(&image);
        target.scale(ratio, ratio);
        painter.draw(target);
    }
}
BENCHMARK(BM_SmokeChartPainter)->ArgName("live")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 50 curve thumbnails at 52 × 36, as a library of cards shows them: of one curve (the
// three-day recording), or of 50 curves that differ from each other and from every earlier frame's,
// so that none is drawn from a picture already made.
void BM_CurveThumbnails(benchmark::State &state)
{
    const bool distinct = state.range(0) != 0;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(600, 400);
    window.show();
    nextFrameMilliseconds(window);
    const ChartData &data = ChartData::shared();
    const QList<QPointF> points = cinderly::probeCurvePoints(&*data.scene.cooks.constFind(QStringLiteral("three")), 0);
    // Every hundredth reading: recordings of 100 to 2,100 readings, cut from the three days.
    QList<QPointF> sparse;
    for (qsizetype i = 0; i < points.size(); i += 100)
        sparse.append(points[i]);
    Frames frames;
    // Never the same curve twice in the process, repetitions included: each cut is a length and a
    // degree higher than one before it.
    static int made = 0;
    for (auto _ : state) {
        QVariantList curves;
        for (int i = 0; i < 50; ++i) {
            const int curve = made++;
            QList<QPointF> cut = sparse.first(std::min<qsizetype>(100 + curve % 2000, sparse.size()));
            for (QPointF &point : cut)
                point.ry() += curve / 2000;
            curves.append(QVariant::fromValue(distinct ? cut : points));
        }
        QQmlComponent component(&engine);
        component.setData(R"(import QtQuick
import Cinderly.Charts
Grid {
    id: grid
    property var curves
    columns: 10; spacing: 4
    Repeater { model: 50; EmberCurveThumb { width: 52; height: 36; points: grid.curves[index]; dot: true } }
})",
                          QUrl(QStringLiteral("qrc:/bench/Thumbs.qml")));
        QObject *object = component.beginCreate(engine.rootContext());
        if (!object) {
            state.SkipWithError(qPrintable(component.errorString()));
            return;
        }
        component.setInitialProperties(object, {{QStringLiteral("curves"), curves}});
        component.completeCreate();
        std::unique_ptr<QQuickItem> grid(qobject_cast<QQuickItem *>(object));
        grid->setParentItem(window.contentItem());
        const double milliseconds = frames.add(nextFrameMilliseconds(window));
        state.SetIterationTime(milliseconds / 1000);
    }
    reportFrames(state, frames);
}
BENCHMARK(BM_CurveThumbnails)
    ->ArgName("distinct")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(measuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    // --dpr=2 draws at two pixels a point; the scale factor must be set before the application.
    std::vector<char *> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--dpr=", 6) == 0)
            qputenv("QT_SCALE_FACTOR", argv[i] + 6);
        else
            arguments.push_back(argv[i]);
    }
    int count = int(arguments.size());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(count, arguments.data());
    cinderly::useCinderlyStyle();
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
