// What keeping the development services' state costs with long recordings: smokers that have
// recorded for hours at one reading a second, then go on recording while their state is saved as
// the development services program saves it. Prints the longest stall of the main thread, what the
// saves write, the share of a core, and how long the kept state takes to read back at start.
//
//   kept-state-measure [hours of readings, 72] [smokers, 1] [seconds of each measuring window, 20]

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/KeptDoubles.h"
#include "DevServices/Cinderly/SimulatorsArea.h"
#include "DevServices/Http/StateFiles.h"
#include "DevServices/Tessel/TesselDevService.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtimer.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

const QString accountID = u"acct-measure"_s;

// Both doubles over one state folder, as the development services program starts them.
struct Doubles
{
    explicit Doubles(const QString &folder) : state(folder)
    {
        devservices::keepBoth(state, tessel, cinderly);
        state.restore();
    }

    devservices::TesselDevService tessel;
    devservices::CinderlyDevService cinderly{tessel, devservices::CinderlyDevService::Options{}};
    devhttp::StateFiles state;
};

// Bytes handed to write() by this process so far.
qint64 bytesWritten()
{
    QFile io(u"/proc/self/io"_s);
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return 0;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

qint64 folderBytes(const QString &folder)
{
    qint64 total = 0;
    QDirIterator each(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (each.hasNext()) {
        each.next();
        total += each.fileInfo().size();
    }
    return total;
}

void runFor(std::chrono::seconds window)
{
    QTimer::singleShot(window, QCoreApplication::instance(), [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int hours = arguments.size() > 1 ? arguments.at(1).toInt() : 72;
    const int smokerCount = arguments.size() > 2 ? arguments.at(2).toInt() : 1;
    const std::chrono::seconds window(arguments.size() > 3 ? arguments.at(3).toInt() : 20);
    QTemporaryDir folder;
    std::printf("%d h of readings at 1 Hz on %d smoker(s)\n", hours, smokerCount);
    {
        Doubles doubles(folder.path());
        auto &simulators = doubles.cinderly.area<devservices::SimulatorsArea>();
        auto &cooks = doubles.cinderly.area<devservices::CooksArea>();
        QStringList smokers;
        for (int index = 0; index < smokerCount; ++index) {
            const QString smokerID = simulators.addSimulator(accountID, u"Smoker "_s + QString::number(index + 1),
                                                             cinderly::models::SmokerSimulation(false, 70, 40, 225, 2, 1));
            devservices::CooksArea::StoredCook *cook = cooks.startCook(accountID, smokerID);
            // A recording as long as asked: its auto-stop lies past the readings made here.
            cook->cook.autoStopHours = hours + 1;
            cook->cook.autoStopAt = cook->cook.startedAt.advanced(std::chrono::hours(hours + 1));
            smokers.append(smokerID);
        }
        for (qint64 second = 0; second < qint64(hours) * 3600; ++second) {
            for (const QString &smokerID : smokers)
                simulators.step(smokerID);
        }
        QElapsedTimer first;
        first.start();
        doubles.state.saveNow();
        std::printf("first save (all of it, on disk): %lld ms, %.1f MiB kept\n", static_cast<long long>(first.elapsed()),
                    double(folderBytes(folder.path())) / (1024 * 1024));

        QTimer readings;
        readings.setTimerType(Qt::PreciseTimer);
        readings.setInterval(1000);
        QObject::connect(&readings, &QTimer::timeout, [&] {
            for (const QString &smokerID : smokers)
                simulators.step(smokerID);
        });
        readings.start();

        // The share of a core, with nothing else running.
        const qint64 writtenBefore = bytesWritten();
        const double cpuBefore = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        runFor(window);
        const double seconds = double(wall.elapsed()) / 1000;
        const double saves = seconds / std::chrono::duration<double>(devhttp::StateFiles::saveDelay).count();
        std::printf("written while recording: %.0f bytes a save (%.0f bytes/s)\n", double(bytesWritten() - writtenBefore) / saves,
                    double(bytesWritten() - writtenBefore) / seconds);
        std::printf("share of a core while recording: %.1f %%\n", 100 * (cpuSeconds() - cpuBefore) / seconds);

        // The longest the main thread is held up: a timer every millisecond notes how late it runs.
        QElapsedTimer since;
        qint64 longest = 0;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(1);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            longest = std::max(longest, since.nsecsElapsed());
            since.restart();
        });
        since.start();
        probe.start();
        runFor(window);
        std::printf("longest main-thread stall while recording: %.1f ms\n", double(longest) / 1e6);
    }
    QElapsedTimer start;
    start.start();
    Doubles restored(folder.path());
    std::printf("start (reading the kept state back): %lld ms\n", static_cast<long long>(start.elapsed()));
    return 0;
}
