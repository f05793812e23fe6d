// A process that starts crash reporting as the application does and then crashes or sends:
// `CrashReportingChild <address or -> <mode> [--crash-reporting-test] [--signed-out]`;
// --signed-out signs the account it names out again before it crashes.
// "send" sends the reports earlier runs left and exits 0 once they went (3 when they did not).
// "wait" prints "ready" and waits for a signal, with a second thread idle as the application has
// many. "faultToEarlierHandler" and "sendToEarlierHandler" put a handler in place before crash
// reporting starts, which prints the code and address it got. "segvTwice" faults, and a second
// thread faults as soon as the report file appears in the folder given as the next argument.
// "segvAfterCleaning" removes the report folder and its parent, as a cache cleaner does, then faults.
// "throwUnreadable" throws, on a thread of its own, an exception whose what() reads address 0x10.
// "overflow", "overflowInWorker" and "overflowInResult" overflow the stack: of the main thread, or
// in a job run on the worker pool or on the result pool.

#include "Cinderly/App/CrashReporting.h"

#include "CinderlyAPI/Core/DiagnosticEvent.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/WorkerJob.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qstandardpaths.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <stdexcept>
#include <thread>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

[[noreturn]] void failCooking()
{
    throw std::runtime_error("the fire went out");
}

void fault()
{
    volatile int *nowhere = nullptr;
    *nowhere = 1;
}

struct UnreadableFailure : std::exception
{
    const char *what() const noexcept override
    {
        return *reinterpret_cast<const char *const volatile *>(std::uintptr_t(0x10));
    }
};

volatile bool deepEnough = false;

// Frames of a kilobyte each, without end.
int recurse(int depth)
{
    volatile char frame[1024];
    frame[0] = char(depth);
    if (deepEnough)
        return frame[0];
    return recurse(depth + 1) + frame[0];
}

// Faults once something is made in the folder: the first fault's report, on its way.
void faultOnceAFileAppears(const QByteArray &folder, std::latch &watching)
{
    const int watch = ::inotify_init1(IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, folder.constData(), IN_CREATE) < 0)
        std::_Exit(4);
    watching.count_down();
    char events[4096];
    if (::read(watch, events, sizeof events) <= 0)
        std::_Exit(4);
    fault();
}

// Another crash reporter or a runtime's guard-page handler, there before this one.
void earlierHandler(int, siginfo_t *info, void *)
{
    char line[64];
    const int length = std::snprintf(line, sizeof line, "code %d address %p\n", info->si_code, info->si_addr);
    ::write(STDOUT_FILENO, line, std::size_t(length));
    std::_Exit(7);
}

void installEarlierHandler()
{
    struct sigaction action{};
    action.sa_sigaction = earlierHandler;
    action.sa_flags = SA_SIGINFO;
    ::sigaction(SIGSEGV, &action, nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    const QString address = arguments[1];
    const QString mode = arguments[2];
    if (mode.endsWith(u"ToEarlierHandler"))
        installEarlierHandler();
    cinderly::CrashReporting::start(QProcessEnvironment::systemEnvironment(), arguments,
                                    address == u"-" ? std::nullopt : std::optional(address), true);
    cinderly::CrashReporting::record(cinderly::api::DiagnosticEvent(QStringLiteral("socket_connect_failed"),
                                                                    {{QStringLiteral("code"), QStringLiteral("7")}}));
    cinderly::CrashReporting::record(cinderly::api::DiagnosticEvent(QStringLiteral("socket_connection")));
    cinderly::CrashReporting::setUser(QStringLiteral("account-1"));
    if (arguments.contains(u"--signed-out"))
        cinderly::CrashReporting::setUser(std::nullopt);

    if (mode == u"segv") {
        fault();
    } else if (mode == u"segvAfterCleaning") {
        // As a cache cleaner does while the program runs: the report folder and its parent go.
        if (!QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/com.halvo.Cinderly"))
                 .removeRecursively())
            return 5;
        fault();
    } else if (mode == u"segvTwice") {
        std::latch watching(1);
        std::thread second(faultOnceAFileAppears, arguments.value(3).toLocal8Bit(), std::ref(watching));
        watching.wait();
        fault();
        second.join();
    } else if (mode == u"faultToEarlierHandler") {
        *reinterpret_cast<volatile int *>(std::uintptr_t(0x10)) = 1;
    } else if (mode == u"sendToEarlierHandler") {
        ::kill(::getpid(), SIGSEGV);
    } else if (mode == u"wait") {
        std::thread([] {
            for (;;)
                ::pause();
        }).detach();
        std::puts("ready");
        std::fflush(stdout);
        for (;;)
            ::pause();
    } else if (mode == u"abort") {
        std::abort();
    } else if (mode == u"throw") {
        failCooking();
    } else if (mode == u"throwUnreadable") {
        std::thread([] { throw UnreadableFailure(); }).join();
    } else if (mode == u"overflow") {
        return recurse(0);
    } else if (mode == u"overflowInWorker" || mode == u"overflowInResult") {
        QThreadPool *pool = mode == u"overflowInWorker" ? platform::workerPool() : platform::resultPool();
        const auto job = platform::launchDetached([pool]() -> platform::Task<void> {
            auto overflow = [] { recurse(0); };
            co_await platform::runOnWorker(std::move(overflow), pool);
        });
        return application.exec();
    } else if (mode == u"send") {
        cinderly::CrashReporting::sendPendingReports();
        return cinderly::CrashReporting::flush(std::chrono::seconds(20)) ? 0 : 3;
    }
    return 0;
}
