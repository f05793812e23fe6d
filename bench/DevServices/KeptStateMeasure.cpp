// What keeping the development services' state costs, in two cases:
//
//   kept-state-measure recording [hours of readings, 71.9] [smokers, 1] [seconds of each window, 20]
//     Smokers that have recorded for hours at one reading a second go on recording while their
//     state is saved: the longest stall of the main thread, what the saves write, the share of a
//     core, and how long the kept state takes to read back at start.
//   kept-state-measure notes [notes, 100] [KiB of each note's photo, 900] [seconds of the window, 20]
//     The development account as the run script starts it (one smoker recording), that many notes
//     with a photo each added through the service; then, with no one using it, the share of a
//     core, the resident memory, what the saves write, what is kept, and the start that reads it
//     back.

#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Core/URLSessionTransport.h"

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/DevelopmentAccount.h"
#include "DevServices/Cinderly/KeptDoubles.h"
#include "DevServices/Cinderly/SimulatorsArea.h"
#include "DevServices/Cinderly/SmokesArea.h"
#include "DevServices/Http/StateFiles.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/TesselLogger.h"
#include "TesselCore/TesselToken.h"

#include "bench/Support/EventLoop.h"
#include "bench/Support/ResidentMemory.h"
#include "TestSupport/ProcessWrites.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qrandom.h>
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
        restored = state.restore();
    }

    devservices::TesselDevService tessel;
    devservices::CinderlyDevService cinderly{tessel, devservices::CinderlyDevService::Options{}};
    devhttp::StateFiles state;
    devhttp::StateFiles::Restored restored = devhttp::StateFiles::Restored::nothing;
};

using testsupport::bytesWritten;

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

const char *restoredName(devhttp::StateFiles::Restored restored)
{
    switch (restored) {
    case devhttp::StateFiles::Restored::restored:
        return "restored";
    case devhttp::StateFiles::Restored::nothing:
        return "nothing kept";
    case devhttp::StateFiles::Restored::setAside:
        return "set aside as damaged";
    case devhttp::StateFiles::Restored::unreadable:
        return "unreadable, nothing saved";
    default:
        return "not locked";
    }
}

// What the saves of one window cost: bytes written (a save every save delay) and the share of a core.
void measureWindow(std::chrono::seconds window)
{
    const qint64 writtenBefore = bytesWritten();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(window);
    const double seconds = double(wall.elapsed()) / 1000;
    const double saves = seconds / std::chrono::duration<double>(devhttp::StateFiles::saveDelay).count();
    const double written = double(bytesWritten() - writtenBefore);
    std::printf("written: %.0f bytes a save (%.0f bytes/s)\n", written / saves, written / seconds);
    std::printf("share of a core: %.1f %%\n", 100 * (cpuSeconds() - cpuBefore) / seconds);
}

void readBack(const QString &folder)
{
    QElapsedTimer start;
    start.start();
    Doubles restored(folder);
    std::printf("start (reading the kept state back): %lld ms, %s\n", static_cast<long long>(start.elapsed()),
                restoredName(restored.restored));
}

int measureRecording(double hours, int smokerCount, std::chrono::seconds window)
{
    QTemporaryDir folder;
    std::printf("%.2f h of readings at 1 Hz on %d smoker(s)\n", hours, smokerCount);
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
            cook->cook.autoStopHours = int(hours) + 2;
            cook->cook.autoStopAt = cook->cook.startedAt.advanced(std::chrono::hours(int(hours) + 2));
            smokers.append(smokerID);
        }
        for (qint64 second = 0; second < qint64(hours * 3600); ++second) {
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
        std::printf("while recording, with nothing else running:\n");
        measureWindow(window);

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
    readBack(folder.path());
    return 0;
}

// A JPEG as the service takes it: markers and a frame header around bytes that do not compress.
QByteArray photoOfSize(qsizetype bytes)
{
    QByteArray filler(std::max<qsizetype>(0, bytes - 23), Qt::Uninitialized);
    QRandomGenerator random(17);
    random.fillRange(reinterpret_cast<quint32 *>(filler.data()), filler.size() / qsizetype(sizeof(quint32)));
    filler.replace('\xFF', '\x00');
    return QByteArray("\xFF\xD8\xFF\xC0\x00\x11\x08\x01\x00\x01\x00", 11) + QByteArray(10, '\0') + filler + "\xFF\xD9";
}

int measureNotes(int notes, int photoKiB, std::chrono::seconds window)
{
    tessel::TesselLogger::setEchoesToConsole(false);
    QTemporaryDir folder;
    std::printf("the development account with %d notes, each with a photo of %d KiB\n", notes, photoKiB);
    {
        Doubles doubles(folder.path());
        const QString account = devservices::DevelopmentAccount::seed(doubles.tessel, doubles.cinderly, u"measure-device"_s);
        const QString session = tessel::TesselToken::random();
        doubles.tessel.accounts().openSession(session, account);
        const QString smokeID = doubles.cinderly.area<devservices::SmokesArea>().smokes().front().smoke.id;
        const cinderly::api::CinderlyClient client(
            {doubles.cinderly.baseURL(),
             {u"com.halvo.Cinderly"_s, u"1.0"_s, u"1"_s, u"direct"_s, u"macos"_s, cinderly::models::ClientKind::macos},
             u"MEASURE-0123456789AB"_s, std::chrono::seconds(60), std::nullopt},
            std::make_shared<cinderly::api::TokenAuthProvider>(session), std::make_shared<cinderly::api::URLSessionTransport>(),
            [](const cinderly::api::DiagnosticEvent &) {});
        const QByteArray display = photoOfSize(qsizetype(photoKiB) * 1024);
        const QByteArray thumb = photoOfSize(16 * 1024);
        for (int index = 0; index < notes; ++index) {
            const cinderly::models::Timestamp at = cinderly::models::Timestamp::now();
            const cinderly::models::SmokeEntry entry = benchsupport::finish(
                client.createSmokeEntry(smokeID, cinderly::models::CreateSmokeEntryRequest(u"Note %1"_s.arg(index), std::nullopt, at, at),
                                        cinderly::api::IdempotencyKey::makeRandom()));
            benchsupport::finish(client.uploadSmokePhoto(smokeID, entry.id, display, thumb, cinderly::api::IdempotencyKey::makeRandom()));
        }
        doubles.state.saveNow();
        std::printf("kept: %.1f MiB\n", double(folderBytes(folder.path())) / (1024 * 1024));
        std::printf("idle, the smoker recording:\n");
        measureWindow(window);
        std::printf("resident: %.0f MiB\n", double(benchsupport::residentBytes()) / (1024 * 1024));
    }
    readBack(folder.path());
    return 0;
}

int argument(const QStringList &arguments, qsizetype index, int fallback)
{
    return arguments.size() > index ? arguments.at(index).toInt() : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString mode = arguments.value(1);
    if (mode == u"recording"_s)
        return measureRecording(arguments.size() > 2 ? arguments.at(2).toDouble() : 71.9, argument(arguments, 3, 1),
                                std::chrono::seconds(argument(arguments, 4, 20)));
    if (mode == u"notes"_s)
        return measureNotes(argument(arguments, 2, 100), argument(arguments, 3, 900), std::chrono::seconds(argument(arguments, 4, 20)));
    std::fprintf(stderr, "usage: kept-state-measure recording [hours] [smokers] [seconds] | notes [notes] [KiB] [seconds]\n");
    return 2;
}
