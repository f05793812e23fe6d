// A diagnostic archive from 30 days of saved logs, 4 MiB a day, through the real store, selection
// and writer: the time of a build and the process's peak resident memory.

#include "TesselDiagnostics/DiagnosticArchive.h"

#include "TesselCore/DiagnosticLogStore.h"
#include "TesselCore/LogTimestamp.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/UserDefaults.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace std::chrono;

namespace {

// A fixed present, shared by the file dates, the store's clock and the build, so the selected logs
// do not depend on the day of the run.
const system_clock::time_point benchNow = sys_days(year(2026) / 3 / 31) + hours(23);

struct LogFolder
{
    QTemporaryDir root;
    std::shared_ptr<tessel::DiagnosticLogStore> store;

    LogFolder()
    {
        static int argc = 1;
        static char name[] = "ArchiveBenchmark";
        static char *argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);

        // root already exists at this point, so only temporary files made later through TMPDIR
        // land inside it, to be removed along with it.
        qputenv("TMPDIR", QFile::encodeName(root.filePath(QStringLiteral("tmp"))));
        QDir().mkpath(root.filePath(QStringLiteral("tmp")));
        const QString logs = root.filePath(QStringLiteral("Logs"));
        QDir().mkpath(logs);
        QFile::setPermissions(logs, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        constexpr qsizetype dayBytes = 4 * 1024 * 1024;
        for (int day = 29; day >= 0; --day) {
            // floor drops the time of day: day 0 gives the midnight that starts benchNow's own
            // day, day 29 the oldest of the 30 files.
            const sys_days date = floor<days>(benchNow) - days(day);
            QByteArray text;
            // The loop tests the size before adding a line, so the last line runs past dayBytes;
            // the extra room spares a reallocation.
            text.reserve(dayBytes + 256);
            for (int i = 0; text.size() < dayBytes; ++i) {
                text += "[INFO] [sync] ";
                tessel::LogTimestamp::append(text, date + milliseconds(i * 2500));
                text += " Reading 12 of smoker 7f3a: grill 225.5 F, probe 143.2 F, session token=abc123&page=2\n";
            }
            QFile file(logs + QStringLiteral("/tessel-") + tessel::LogTimestamp::day(date) + QStringLiteral(".log"));
            file.open(QIODevice::WriteOnly);
            file.write(text);
        }
        store = std::make_shared<tessel::DiagnosticLogStore>(logs, std::make_shared<platform::UserDefaults>(),
                                                             [] { return benchNow; }, 3600);
    }
};

// Built on the first call, before that benchmark's timed loop, and then shared, so the 120 MiB of
// logs are written once.
LogFolder &logFolder()
{
    static LogFolder folder;
    return folder;
}

void buildArchive(benchmark::State &state, tessel::LogTimeframe timeframe)
{
    LogFolder &folder = logFolder();
    qint64 bytes = 0;
    for (auto _ : state) {
        const auto handle = platform::launchDetached(
            tessel::DiagnosticArchive::build(QStringLiteral("Benchmark support report"), timeframe, {}, folder.store, benchNow));
        // The build is driven from this thread's event loop; each call handles pending events for
        // at most about 5 ms before the handle is checked again.
        while (!handle.isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const tessel::DiagnosticFile file = handle.result();
        bytes = file.byteCount;
        tessel::DiagnosticArchive::discard(file.url);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["archive_MiB"] = double(bytes) / (1024 * 1024);
    // Linux gives ru_maxrss in KiB, hence the single division. It is the peak since the process
    // started, including the writing of the logs.
    state.counters["peakRSS_MiB"] = double(usage.ru_maxrss) / 1024;
}

void BM_ArchiveLast24Hours(benchmark::State &state)
{
    buildArchive(state, tessel::LogTimeframe::last24Hours);
}
// Runs ahead of the larger archive, whose memory would otherwise already be in this peak.
BENCHMARK(BM_ArchiveLast24Hours)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ArchiveAllSaved(benchmark::State &state)
{
    buildArchive(state, tessel::LogTimeframe::allSaved);
}
BENCHMARK(BM_ArchiveAllSaved)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
