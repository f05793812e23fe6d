// The application program as a person starts it, signed in from the keychain, against both
// development services in this process on the loopback origins the build was configured with:
// the time from main() to the main window's first frame with the memory in use then (a warm
// start: the median of ten starts after a first one), and the program's processor time over a
// minute while two smokers stream a reading a second each.
//
// Configure the benchmark build with the development origins, for example (one command):
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCINDERLY_BUILD_BENCHMARKS=ON
//     -DCINDERLY_LOOPBACK_ORIGINS=ON -DTESSEL_PRODUCTION_BASE_URL=http://127.0.0.1:8650
//     -DCINDERLY_PRODUCTION_BASE_URL=http://127.0.0.1:8651

#include "CinderlyAPI/Core/CinderlyBuildConfiguration.h"
#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/DevelopmentAccount.h"
#include "DevServices/Cinderly/LiveSocketArea.h"
#include "DevServices/Cinderly/SimulatorsArea.h"
#include "DevServices/Tessel/AppleSignInArea.h"
#include "DevServices/Tessel/DevAccounts.h"
#include "DevServices/Tessel/TesselDevService.h"
#include "GnomeKeyring.h"
#include "PrivateSessionBus.h"

#include "TesselAccount/KeychainAccountStore.h"
#include "TesselCore/TesselBuildConfiguration.h"
#include "TesselCore/TesselToken.h"
#include "TesselDevice/DeviceIdentity.h"

#include "CinderlyModels/Smokers/SmokerSimulation.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtimer.h>
#include <QtCore/qurl.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

void turnEventLoop(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

// Both doubles on the build's origins, the development account with a second recording smoker,
// and its session kept in a gnome-keyring on a bus of our own.
struct Stage
{
    QString problem;
    testsupport::TemporaryFolder home;
    std::unique_ptr<devicetest::PrivateSessionBus> bus;
    std::unique_ptr<devicetest::GnomeKeyring> keyring;
    std::unique_ptr<devservices::TesselDevService> tessel;
    std::unique_ptr<devservices::CinderlyDevService> cinderly;

    Stage()
    {
        const QUrl tesselOrigin(tessel::TesselBuildConfiguration::productionBaseURL());
        const QUrl cinderlyOrigin(cinderly::api::CinderlyBuildConfiguration::productionBaseURL());
        if (tesselOrigin.scheme() != u"http" || cinderlyOrigin.scheme() != u"http") {
            problem = QStringLiteral("configure this build with -DCINDERLY_LOOPBACK_ORIGINS=ON and http://127.0.0.1 origins");
            return;
        }
        bus = std::make_unique<devicetest::PrivateSessionBus>();
        if (!bus->problem().isEmpty()) {
            problem = bus->problem();
            return;
        }
        // Everything of this process that reaches the session bus, the keychain too, goes there.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus->address().toUtf8());
        keyring = std::make_unique<devicetest::GnomeKeyring>(*bus);
        if (!keyring->problem().isEmpty()) {
            problem = keyring->problem();
            return;
        }
        tessel = std::make_unique<devservices::TesselDevService>(
            devservices::TesselDevService::Options{.port = quint16(tesselOrigin.port())});
        cinderly = std::make_unique<devservices::CinderlyDevService>(
            *tessel, devservices::CinderlyDevService::Options{.port = quint16(cinderlyOrigin.port())});
        if (!tessel->isListening() || !cinderly->isListening()) {
            problem = QStringLiteral("a port of the build's origins is taken");
            return;
        }
        const QString deviceID = tessel::DeviceIdentity::current(QStringLiteral("com.halvo.Cinderly")).id;
        const QString accountID = devservices::DevelopmentAccount::seed(*tessel, *cinderly, deviceID);
        const QString kitchen = cinderly->area<devservices::SimulatorsArea>().addSimulator(
            accountID, QStringLiteral("Kitchen"),
            cinderly::models::SmokerSimulation(true, 200, 50, 250, 2, devservices::DevelopmentAccount::seededSpeed));
        cinderly->area<devservices::CooksArea>().startCook(accountID, kitchen, QStringLiteral("Ribs"));

        const devservices::DevAccount account = *tessel->accounts().account(accountID);
        const QString token = tessel::TesselToken::random();
        tessel->accounts().openSession(token, accountID);
        try {
            tessel::KeychainAccountStore(QStringLiteral("com.halvo.Cinderly.account"), QStringLiteral("Account"))
                .save(tessel::StoredAccount{accountID, token, account.appleUserID, account.email, account.name});
        } catch (...) {
            problem = QStringLiteral("the account could not be kept in the keychain");
        }
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name).toLower()));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus->address());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        return environment;
    }
};

Stage &stage()
{
    static int argc = 1;
    static char name[] = "AppBenchmarks";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static Stage made;
    return made;
}

struct Start
{
    double milliseconds = 0;
    double residentMiB = 0;
};

// One start with --measure-start, the services answering meanwhile.
std::optional<Start> measureStart(const Stage &stage)
{
    QProcess program;
    program.setProcessEnvironment(stage.environment());
    program.start(QStringLiteral(CINDERLY_PROGRAM), {QStringLiteral("--measure-start")});
    QEventLoop loop;
    QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(std::chrono::seconds(30), &loop, &QEventLoop::quit);
    loop.exec();
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
        return std::nullopt;
    }
    for (const QByteArray &line : program.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 4 && words[0] == "first-frame-ms")
            return Start{words[1].toDouble(), words[3].toDouble() / 1024.0};
    }
    return std::nullopt;
}

void WarmStartToFirstFrame(benchmark::State &state)
{
    Stage &prepared = stage();
    if (!prepared.problem.isEmpty()) {
        state.SkipWithError(prepared.problem.toStdString().c_str());
        return;
    }
    std::vector<Start> starts;
    for (auto _ : state) {
        // The first start fills the caches a person's second start finds filled.
        if (!measureStart(prepared)) {
            state.SkipWithError("the program did not report its first frame");
            return;
        }
        for (int run = 0; run < 10; ++run) {
            const std::optional<Start> start = measureStart(prepared);
            if (!start) {
                state.SkipWithError("the program did not report its first frame");
                return;
            }
            starts.push_back(*start);
        }
    }
    std::sort(starts.begin(), starts.end(), [](const Start &a, const Start &b) { return a.milliseconds < b.milliseconds; });
    const Start &median = starts[starts.size() / 2];
    state.counters["median_first_frame_ms"] = (starts[4].milliseconds + starts[5].milliseconds) / 2;
    state.counters["fastest_ms"] = starts.front().milliseconds;
    state.counters["slowest_ms"] = starts.back().milliseconds;
    state.counters["resident_MiB_at_median"] = median.residentMiB;
}
BENCHMARK(WarmStartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The fields after the command's closing parenthesis: utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks / double(sysconf(_SC_CLK_TCK));
}

void ProcessorWhileTwoSmokersStream(benchmark::State &state)
{
    Stage &prepared = stage();
    if (!prepared.problem.isEmpty()) {
        state.SkipWithError(prepared.problem.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(prepared.environment());
        program.start(QStringLiteral(CINDERLY_PROGRAM), {});
        if (!program.waitForStarted()) {
            state.SkipWithError("the program did not start");
            return;
        }
        int socketsOpened = 0;
        const QMetaObject::Connection counting = QObject::connect(
            &prepared.cinderly->area<devservices::LiveSocketArea>(), &devservices::LiveSocketArea::socketOpened,
            [&socketsOpened](const QString &) { ++socketsOpened; });
        // Signed in, loaded and following both smokers before the minute starts.
        turnEventLoop(std::chrono::seconds(10));
        const qint64 pid = program.processId();
        const double before = cpuSeconds(pid);
        QElapsedTimer clock;
        clock.start();
        turnEventLoop(std::chrono::seconds(60));
        const double used = cpuSeconds(pid) - before;
        const double elapsed = double(clock.elapsed()) / 1000.0;
        state.counters["cpu_percent_of_one_core"] = used / elapsed * 100.0;
        // Both smokers followed live: the application signed in from the keychain.
        state.counters["live_sockets_opened"] = socketsOpened;
        QObject::disconnect(counting);
        program.terminate();
        if (!program.waitForFinished(5000))
            program.kill();
    }
}
BENCHMARK(ProcessorWhileTwoSmokersStream)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
