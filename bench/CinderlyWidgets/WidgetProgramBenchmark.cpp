// cinderly-widget started as the desktop starts it (offscreen here), with one medium widget over a
// smoker that is cooking, in a shared folder of its own:
//   FirstFrame           the time from the spawn to the first frame, which the goal is about (the
//                        libraries load before main()), the time from main(), the processor time
//                        and the memory in use then: medians of ten starts after a first one
//   SnapshotToFrame      the time from the file event of the application's rename to the redrawn
//                        frame, over 50 snapshots, and the processor time each one costs
//   ProcessorWhileIdle   the processor time of the whole process, ended threads too, over ten
//                        minutes of an unchanged snapshot, of a smoker cooking and of one whose
//                        smoke has ended, read from outside, with how often a thread woke and
//                        the page faults
// Build in Release: cmake --build build/bench --target CinderlyWidgetBenchmarks
// CINDERLY_WIDGET_PROGRAM=<path> runs another build of the program, to compare two builds in the
// same minutes.

#include "CookingSnapshot.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtimer.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;
using widgetbench::cookingSnapshot;

QCoreApplication &application()
{
    static int argc = 1;
    static char name[] = "CinderlyWidgetBenchmarks";
    static char *argv[] = {name, nullptr};
    static QCoreApplication made(argc, argv);
    return made;
}

void turnEventLoop(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

// A shared folder and settings of its own, and the program running over them.
class Widget
{
public:
    // Over a smoker cooking, or one whose smoke has ended.
    explicit Widget(bool cooking = true)
    {
        application();
        QDir(m_home.path()).mkpath(QStringLiteral("group"));
        QFile::setPermissions(container(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("CINDERLY_SHARED_CONTAINER", QFile::encodeName(container()));
        cinderly::SharedSnapshot snapshot = cookingSnapshot(cinderly::currentDate(), 226);
        if (!cooking)
            snapshot.smokers[0].state = cinderly::CookState::notMonitoring;
        m_written = snapshot.write().ok();
    }

    ~Widget() { stop(); }

    QString container() const { return m_home.filePath(QStringLiteral("group")); }

    // False when the snapshot it starts over was not written.
    bool start()
    {
        if (!m_written)
            return false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("CINDERLY_SHARED_CONTAINER"), container());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        m_program = std::make_unique<QProcess>();
        m_program->setProcessEnvironment(environment);
        m_program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_sinceStart.start();
        const QString program = qEnvironmentVariable("CINDERLY_WIDGET_PROGRAM", QStringLiteral(CINDERLY_WIDGET_PROGRAM));
        m_program->start(program, {QStringLiteral("--measure")});
        return m_program->waitForStarted();
    }

    // The next line the program prints that starts with `key`, split in words; none after 10 s.
    std::optional<QList<QByteArray>> next(const QByteArray &key)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10'000) {
            while (m_program->canReadLine()) {
                const QList<QByteArray> words = m_program->readLine().trimmed().split(' ');
                if (words.value(0) == key)
                    return words;
            }
            if (!m_program->waitForReadyRead(10'000))
                return std::nullopt;
        }
        return std::nullopt;
    }

    qint64 millisecondsSinceStart() const { return m_sinceStart.elapsed(); }

    struct Usage
    {
        double processorMs = 0;
        double wakes = 0;
        double faults = 0;
    };

    // The same from outside, without waking it: the processor time of the whole process, ended
    // threads too, from its processor-time clock (summing the threads alive at each reading would
    // take a thread's time off when it ends between the two); how often one of the threads still
    // alive was put on a processor (every wake-up is one); and the page faults.
    std::optional<Usage> usageFromOutside() const
    {
        const auto pid = pid_t(m_program->processId());
        clockid_t clock {};
        timespec used {};
        if (::clock_getcpuclockid(pid, &clock) != 0 || ::clock_gettime(clock, &used) != 0)
            return std::nullopt;
        Usage usage;
        usage.processorMs = double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6;
        const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
        for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile schedstat(tasks + u'/' + task + QStringLiteral("/schedstat"));
            if (schedstat.open(QIODevice::ReadOnly))
                usage.wakes += schedstat.readAll().trimmed().split(' ').value(2).toDouble();
        }
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return std::nullopt;
        // The fields after the command's closing parenthesis; minor faults are the eighth.
        const QByteArray line = stat.readAll();
        usage.faults = line.mid(line.lastIndexOf(')') + 2).split(' ').value(7).toDouble();
        return usage;
    }

    // The processor time of all its threads so far, ended ones too, in milliseconds to the
    // microsecond, as the program itself counts it; none when it does not answer.
    std::optional<double> processorMilliseconds()
    {
        m_program->write("cpu\n");
        const std::optional<QList<QByteArray>> answer = next("cpu-us");
        if (!answer)
            return std::nullopt;
        return answer->value(1).toDouble() / 1000.0;
    }

    void stop()
    {
        if (!m_program || m_program->state() == QProcess::NotRunning)
            return;
        m_program->terminate();
        if (!m_program->waitForFinished(5000))
            m_program->kill();
    }

private:
    QTemporaryDir m_home;
    bool m_written = false;
    std::unique_ptr<QProcess> m_program;
    QElapsedTimer m_sinceStart;
};

void FirstFrame(benchmark::State &state)
{
    struct Start
    {
        double inProgramMs;
        double fromSpawnMs;
        double residentMiB;
        double processorMs;
    };
    std::vector<Start> starts;
    for (auto _ : state) {
        for (int run = 0; run <= 10; ++run) {
            Widget widget;
            if (!widget.start()) {
                state.SkipWithError("the program did not start");
                return;
            }
            const std::optional<QList<QByteArray>> frame = widget.next("first-frame-ms");
            if (!frame) {
                state.SkipWithError("no first frame");
                return;
            }
            // The first start fills the disk cache; the rest are what a person sees.
            if (run > 0)
                starts.push_back({frame->value(1).toDouble(), double(widget.millisecondsSinceStart()),
                                  frame->value(3).toDouble() / 1024.0, frame->value(5).toDouble()});
        }
    }
    // What a person waits for is the time from the spawn: the libraries are loaded before main().
    const auto median = [&starts](double Start::*figure) {
        std::vector<double> values;
        for (const Start &start : starts)
            values.push_back(start.*figure);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    state.counters["median_from_spawn_ms"] = median(&Start::fromSpawnMs);
    state.counters["median_from_main_ms"] = median(&Start::inProgramMs);
    state.counters["median_cpu_ms_to_first_frame"] = median(&Start::processorMs);
    state.counters["median_resident_MiB"] = median(&Start::residentMiB);
    state.counters["slowest_from_spawn_ms"] =
        std::max_element(starts.begin(), starts.end(), [](const Start &a, const Start &b) { return a.fromSpawnMs < b.fromSpawnMs; })
            ->fromSpawnMs;
}
BENCHMARK(FirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void SnapshotToFrame(benchmark::State &state)
{
    Widget widget;
    if (!widget.start() || !widget.next("first-frame-ms")) {
        state.SkipWithError("the program did not start");
        return;
    }
    std::vector<double> latencies;
    double grill = 226;
    turnEventLoop(1s);
    const std::optional<double> before = widget.processorMilliseconds();
    for (auto _ : state) {
        // The application's write: a new file renamed over the old one.
        if (!cookingSnapshot(cinderly::currentDate(), ++grill).write()) {
            state.SkipWithError("the snapshot was not written");
            return;
        }
        const std::optional<QList<QByteArray>> redraw = widget.next("redraw-us");
        if (!redraw) {
            state.SkipWithError("the new snapshot was not drawn");
            return;
        }
        latencies.push_back(redraw->value(1).toDouble() / 1000.0);
    }
    const std::optional<double> after = widget.processorMilliseconds();
    if (before && after)
        state.counters["cpu_ms_per_new_snapshot"] = (*after - *before) / double(latencies.size());
    std::sort(latencies.begin(), latencies.end());
    state.counters["median_event_to_frame_ms"] = latencies[latencies.size() / 2];
    state.counters["slowest_event_to_frame_ms"] = latencies.back();
}
BENCHMARK(SnapshotToFrame)->Iterations(50)->Unit(benchmark::kMillisecond);

// Over a smoker cooking the widget wakes twice in ten minutes: its reading turns stale at 3 minutes
// and the smoker goes offline at 10, when its timeline is also made again from the snapshot it has (a
// new one would have come by the folder's watch). Over one whose smoke has ended it sleeps throughout.
void ProcessorWhileIdle(benchmark::State &state)
{
    const std::chrono::seconds span(state.range(0));
    for (auto _ : state) {
        Widget widget(state.range(1) != 0);
        if (!widget.start() || !widget.next("first-frame-ms")) {
            state.SkipWithError("the program did not start");
            return;
        }
        // Past the start's own work.
        turnEventLoop(2s);
        const std::optional<Widget::Usage> before = widget.usageFromOutside();
        turnEventLoop(span);
        const std::optional<Widget::Usage> after = widget.usageFromOutside();
        if (!before || !after) {
            state.SkipWithError("the program's threads could not be read");
            return;
        }
        state.counters["cpu_ms_in_all"] = after->processorMs - before->processorMs;
        state.counters["times_on_a_processor"] = after->wakes - before->wakes;
        state.counters["page_faults"] = after->faults - before->faults;
    }
}
BENCHMARK(ProcessorWhileIdle)->ArgNames({"seconds", "cooking"})->Args({600, 1})->Args({600, 0})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
