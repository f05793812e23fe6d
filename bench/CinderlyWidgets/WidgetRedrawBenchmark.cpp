// The widget's redraws that its timeline asks for while no new snapshot comes, over a smoker cooking,
// in the program's own process with its clock moved by hand (offscreen, drawn in software as the
// program draws):
//   TimelineRedraw/stale    the reading turns stale at 3 minutes
//   TimelineRedraw/reread   the snapshot is read again at 5 minutes, unchanged, as a window does
//                           whose folder is not watched
// Each iteration is the processor time of the whole process from the timer's wake to the last
// frame it asked for (or to the moment nothing is left to draw), on a program started for it.
// Build in Release: cmake --build build/bench --target CinderlyWidgetRedrawBenchmarks

#include "CookingSnapshot.h"

#include "CinderlyWidgets/Program/WidgetProgram.h"

#include <QtCore/qdir.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qthreadpool.h>
#include <QtCore/qtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtQuick/qquickwindow.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

using namespace std::chrono_literals;

QGuiApplication &redrawApplication()
{
    static int argc = 1;
    static char name[] = "CinderlyWidgetRedrawBenchmarks";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *made = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // As the program runs.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
        auto *application = new QGuiApplication(argc, argv);
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QThreadPool::globalInstance()->setExpiryTimeout(-1);
        qputenv("QV4_FORCE_INTERPRETER", "1");
        return application;
    }();
    return *made;
}

double processorSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Turns the event loop until the window has drawn a frame, or until nothing has been asked of it
// for a while (a wake that changes nothing draws nothing); true when a frame was drawn.
bool drawn(QQuickWindow &window)
{
    bool swapped = false;
    QEventLoop loop;
    const QMetaObject::Connection connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    QTimer::singleShot(300ms, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return swapped;
}

// The frames drawn until the window has nothing left to draw: a wake that changes the layout ends in
// a second frame, which must not be counted as the next wake's.
int framesDrawn(QQuickWindow &window)
{
    int frames = 0;
    while (drawn(window))
        ++frames;
    return frames;
}

void TimelineRedraw(benchmark::State &state)
{
    redrawApplication();
    const bool reread = state.range(0) != 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        QDir(home.path()).mkpath(QStringLiteral("group"));
        QFile::setPermissions(home.filePath(QStringLiteral("group")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("CINDERLY_SHARED_CONTAINER", QFile::encodeName(home.filePath(QStringLiteral("group"))));
        const cinderly::Date start = cinderly::currentDate();
        if (!widgetbench::cookingSnapshot(start, 226).write()) {
            state.SkipWithError("the snapshot was not written");
            return;
        }
        cinderly::Date clock = start;
        cinderly::widgets::WidgetProgram::Options options;
        options.smoker = QStringLiteral("s1");
        options.size = cinderly::widgets::WidgetFamily::medium;
        options.environment.now = [&clock] { return clock; };
        options.followDesktop = false;
        cinderly::widgets::WidgetProgram program(std::move(options));
        if (!program.start() || framesDrawn(*program.window(0)) == 0) {
            state.SkipWithError("the widget did not draw its first frame");
            return;
        }
        clock = start + 180s;
        if (reread) {
            program.controller(0).wake();
            framesDrawn(*program.window(0));
            clock = start + 300s;
        }
        const double before = processorSeconds();
        // A watched window only ages the snapshot it has at its reload; one not watched reads it.
        if (reread)
            program.controller(0).reload();
        else
            program.controller(0).wake();
        frames += framesDrawn(*program.window(0));
        state.SetIterationTime(processorSeconds() - before);
    }
    state.counters["frames_drawn"] = double(frames);
}
BENCHMARK(TimelineRedraw)->ArgNames({"reread"})->Arg(0)->Arg(1)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
