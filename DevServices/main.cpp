// The development services on fixed loopback ports, in the foreground until stopped.

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/DevelopmentAccount.h"
#include "DevServices/Cinderly/KeptDoubles.h"
#include "DevServices/CrashReceiver/CrashReceiver.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselDevice/DeviceIdentity.h"

#include <QtCore/qcommandlineparser.h>
#include <QtCore/qcoreapplication.h>
#include <QtCore/qscopeguard.h>
#include <QtCore/qsocketnotifier.h>
#include <QtCore/qstandardpaths.h>

#include <csignal>
#include <cstdio>
#include <memory>

#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The ports every development set-up agrees on.
struct DefaultPorts
{
    static constexpr quint16 tessel = 8640;
    static constexpr quint16 cinderly = 8641;
};

// 0 picks a free port, which the start lines name: how a test starts the program beside others.
std::optional<quint16> portOption(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    // toUInt() refuses empty, negative and non-numeric text, but its range is wider than a port's.
    // Without the upper bound, 65536 would be cut to 0 and quietly pick a free port.
    bool ok = false;
    const uint port = parser.value(option).toUInt(&ok);
    if (!ok || port > 65535)
        return std::nullopt;
    return quint16(port);
}

// The handler writes to the first and the notifier watches the second. They are global because a
// signal handler is given nothing but the signal's number.
int signalSockets[2] = {-1, -1};

void quitOnSignal(int)
{
    // A signal may interrupt any code, so the handler keeps to write(), which is allowed there;
    // quit() is not, and is left to the notifier in the event loop.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}

// Ctrl+C and the run script's kill end the event loop, so that the state is saved on the way out.
void quitOnStopSignals(QCoreApplication &application)
{
    // Without the sockets no handler is installed, and the signals still stop the program by their
    // default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] { QCoreApplication::quit(); });
    // The word struct is needed because the function sigaction hides the type of that name. The
    // handlers come last, when the notifier that answers them is connected.
    struct sigaction action = {};
    action.sa_handler = quitOnSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace

// Returns 2 for an unusable service port and 1 when the folder or a listening port cannot be had;
// otherwise the event loop's result. The order of the locals matters, since they are destroyed in
// reverse.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(u"cinderly-dev-services"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Development doubles of the services Cinderly talks to, on loopback."_s);
    parser.addHelpOption();
    // The default is text that portOption() parses like typed input, so a missing option gives
    // 8640.
    const QCommandLineOption tesselPort(u"tessel-port"_s, u"Port of the Tessel development service (0: a free one)."_s, u"port"_s,
                                        QString::number(DefaultPorts::tessel));
    const QCommandLineOption cinderlyPort(u"cinderly-port"_s, u"Port of the Cinderly development service (0: a free one)."_s,
                                          u"port"_s, QString::number(DefaultPorts::cinderly));
    const QCommandLineOption seed(u"seed-development-account"_s,
                                  u"Open the account that signing in from this machine makes, with two simulated "
                                  u"smokers and a smoke in progress that one of them records."_s);
    const QCommandLineOption stateFolder(u"state-folder"_s,
                                         u"Where both services keep their state across restarts (default: their folder "
                                         u"in the user's data folder)."_s,
                                         u"folder"_s);
    const QCommandLineOption reset(u"reset"_s, u"Forget the kept state and start afresh."_s);
    parser.addOption(tesselPort);
    parser.addOption(cinderlyPort);
    // Has no default: the receiver runs only when the option is given.
    const QCommandLineOption crashPort(u"crash-receiver-port"_s,
                                       u"Also receive crash reports on this port (DSN http://development@127.0.0.1:<port>/1)."_s,
                                       u"port"_s);
    parser.addOption(seed);
    parser.addOption(stateFolder);
    parser.addOption(reset);
    parser.addOption(crashPort);
    // Ends the program itself for --help or an unknown option, before any folder is locked or port
    // opened.
    parser.process(application);

    const std::optional<quint16> port = portOption(parser, tesselPort);
    const std::optional<quint16> servicePort = portOption(parser, cinderlyPort);
    if (!port || !servicePort) {
        std::fprintf(stderr, "cinderly-dev-services: --tessel-port and --cinderly-port take a port from 0 (a free one) to 65535\n");
        return 2;
    }

    // The default folder contains the application name, so that name has to be set before this.
    const QString folder = parser.isSet(stateFolder)
                               ? parser.value(stateFolder)
                               : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Before the services listen: services whose state is not kept, or saved over another's, are not started.
    auto state = std::make_unique<devhttp::StateFiles>(folder);
    // A true result means the folder was not locked.
    if (state->lockFolder())
        return 1;

    devservices::TesselDevService::Options options;
    options.port = *port;
    devservices::TesselDevService tessel(options);
    if (!tessel.isListening()) {
        std::fprintf(stderr, "cinderly-dev-services: cannot listen on 127.0.0.1:%u\n", unsigned(*port));
        return 1;
    }
    devservices::CinderlyDevService::Options serviceOptions;
    serviceOptions.port = *servicePort;
    // Takes the Tessel service by reference, so it is declared after it and destroyed before it.
    devservices::CinderlyDevService cinderly(tessel, serviceOptions);
    if (!cinderly.isListening()) {
        std::fprintf(stderr, "cinderly-dev-services: cannot listen on 127.0.0.1:%u\n", unsigned(*servicePort));
        return 1;
    }
    // The last save, while both services are whole, however main() ends.
    const auto saveLast = qScopeGuard([&] { state.reset(); });
    // From here the state refers to the services, so the guard already stands. Without it, state,
    // declared before them, would be destroyed after them and its last save would find them gone.
    devservices::keepBoth(*state, tessel, cinderly);
    // Clearing has to come before restore(), or the old state would be loaded first.
    if (parser.isSet(reset))
        state->clear();
    const devhttp::StateFiles::Restored restored = state->restore();
    if (restored == devhttp::StateFiles::Restored::restored) {
        std::printf("Kept state: %s\n", qPrintable(folder));
    } else if (parser.isSet(seed)) {
        // The account the application's browser sign-in from this machine will make.
        const QString deviceID = tessel::DeviceIdentity::current(u"com.halvo.Cinderly"_s).id;
        devservices::DevelopmentAccount::seed(tessel, cinderly, deviceID);
        std::printf("Development account: Backyard is recording the smoke Pork butt, Patio is idle\n");
    }
    // The fresh or seeded state is written at once, before the services say they are there;
    // nothing when the kept one could not be read.
    state->saveNow();
    // A signal that arrives before exec() is not lost: its byte waits in the socket and the
    // notifier fires once the loop runs.
    quitOnStopSignals(application);
    // Declared outside the block to live until main() ends, and after the guard, so it is gone
    // before the last save.
    std::unique_ptr<devservices::CrashReceiver> crashReceiver;
    if (parser.isSet(crashPort)) {
        const std::optional<quint16> receiverPort = portOption(parser, crashPort);
        if (receiverPort)
            crashReceiver = std::make_unique<devservices::CrashReceiver>(*receiverPort);
        // A bad number leaves the pointer null and a busy port leaves a receiver that does not
        // listen; both end here. Returning still runs the guard, so the state is saved.
        if (!crashReceiver || !crashReceiver->isListening()) {
            std::fprintf(stderr, "cinderly-dev-services: cannot receive crash reports on that port\n");
            return 1;
        }
        crashReceiver->setPrints(true);
        std::printf("Crash receiver: %s\n", qPrintable(crashReceiver->dsn()));
    }
    // Built from the listening address, so with port 0 these lines are where a caller learns the
    // port that was picked.
    std::printf("Tessel development service: %s\n", qPrintable(tessel.apiRootURL().toString()));
    std::printf("Cinderly development service: %s\n", qPrintable(cinderly.baseURL().toString()));
    // Output to a pipe is buffered in blocks, and exec() does not return while the program serves.
    // Without the flush, a script waiting for these lines would see nothing.
    std::fflush(stdout);
    return QCoreApplication::exec();
}
