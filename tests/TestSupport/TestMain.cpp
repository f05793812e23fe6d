// The main of every test program: GoogleTest inside a QApplication, offscreen unless told otherwise.

#include "Platform/ImageDecode/DecoderProgram.h"
#include "Platform/SanitizerBuild.h"

#include <QtCore/qdir.h>
#include <QtCore/qtemporarydir.h>
#include <QtWidgets/qapplication.h>

#include <gmock/gmock.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Settings, data, caches and sockets of the code under test go to a folder of this run,
// never into the user's own folders, and parallel test programs never share one.
bool isolateUserFolders(const QTemporaryDir &home)
{
    if (!home.isValid())
        return false;
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = home.filePath(QString::fromLatin1(name).toLower());
        if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
        qputenv(name, QFile::encodeName(folder));
    }
    return true;
}

// Warnings that are faults of the code under test, though the program only prints them: a task
// launched on an owner without a scope never runs, and a binding or polish loop leaves a view
// drawn from a value half computed. Each fails the case that met it, or the program when no case
// was running. A test that expects one collects those warnings itself, so they never come here.
namespace failingwarnings {

struct Kind
{
    // Null: any category.
    const char *category;
    const char *const *texts;
    // What the program's end says, after the count.
    const char *summary;
    std::atomic<int> seen{0};
};

constexpr const char *unscopedTexts[] = {"without a TaskScope", nullptr};
// As Qt words them: a QML binding, a layout's rearranging and the window's polishing.
constexpr const char *loopTexts[] = {"Binding loop detected", "Polish loop detected", "polish() loop", nullptr};

Kind kinds[] = {
    {"platform.tasks", unscopedTexts, "task(s) were launched on an owner without a TaskScope and never ran"},
    {nullptr, loopTexts, "binding or polish loop(s) were reported"},
};

QtMessageHandler previous = nullptr;

bool matches(const Kind &kind, const QMessageLogContext &context, const QString &message)
{
    if (kind.category && (!context.category || std::strcmp(context.category, kind.category) != 0))
        return false;
    for (const char *const *text = kind.texts; *text; ++text) {
        if (message.contains(QLatin1String(*text)))
            return true;
    }
    return false;
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg) {
        for (Kind &kind : kinds) {
            if (!matches(kind, context, message))
                continue;
            ++kind.seen;
            if (::testing::UnitTest::GetInstance()->current_test_info())
                ADD_FAILURE() << message.toStdString();
        }
    }
    if (previous)
        previous(type, context, message);
}

void install()
{
    previous = qInstallMessageHandler(&handle);
}

// Also a warning between the cases or while the application ends.
bool reportSeen()
{
    bool any = false;
    for (const Kind &kind : kinds) {
        if (const int seen = kind.seen.load()) {
            std::fprintf(stderr, "%d %s\n", seen, kind.summary);
            any = true;
        }
    }
    return any;
}

} // namespace failingwarnings

#ifndef CINDERLY_SANITIZER_BUILD
// A sanitizer's own report says more, and its handler must stay in place.

// A crash in CI leaves only the word SegFault: the report names the case that was running and,
// where gdb is at hand, every thread's stack, read by a debugger the dying program starts on itself.
// Everything the handler uses is prepared beforehand, since it may only make async-signal-safe calls.
namespace crashreport {

char runningCase[512] = "(before the first case)";
pid_t program = 0;
char pidText[24];
const char *debugger = "/usr/bin/gdb";

void say(const char *text)
{
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, text, std::strlen(text));
}

void onCrash(int signal)
{
    // A forked child (a death test, a child process's code) dies as it would have.
    if (::getpid() != program) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    say("\n*** crashed in ");
    say(runningCase);
    say(": ");
    say(strsignal(signal));
    say("\n");
    if (::access(debugger, X_OK) == 0) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
            // The main thread's whole stack comes first: a long log is shown cut in its middle,
            // and Qt's layouts nest deeper than 40 frames.
            char *const arguments[] = {const_cast<char *>(debugger), const_cast<char *>("-q"), const_cast<char *>("-batch"),
                                       const_cast<char *>("-nx"), const_cast<char *>("-p"), pidText,
                                       const_cast<char *>("-ex"), const_cast<char *>("bt 200"),
                                       const_cast<char *>("-ex"), const_cast<char *>("thread apply all bt 40"), nullptr};
            ::execv(debugger, arguments);
            ::_exit(127);
        }
        if (child > 0) {
            int status = 0;
            ::waitpid(child, &status, 0);
        }
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

class CaseNames final : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &info) override
    {
        std::snprintf(runningCase, sizeof runningCase, "%s.%s", info.test_suite_name(), info.name());
    }
};

void install()
{
    program = ::getpid();
    std::snprintf(pidText, sizeof pidText, "%d", int(program));
    // The debugger is this program's child, which Yama lets attach only when the program allows it.
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseNames);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        ::signal(signal, onCrash);
}

} // namespace crashreport
#endif

} // namespace

#ifdef CINDERLY_SANITIZER_BUILD
// The sanitizers' options of every test program, under CTest or run by hand; ASAN_OPTIONS adds to them.
// GCC 12's runtime guesses where the thread-locals of a library opened at run time begin (Qt's JPEG
// plugin opens libjpeg): a block that malloc placed 16 bytes into a page reads as an old glibc's,
// whose header would name the range, and the leak check at exit crashes scanning what the bytes
// before it say, about one run in a hundred. Without the guess the check still scans those blocks,
// as it scans all the dynamic linker's memory.
extern "C" __attribute__((visibility("default"), used)) const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir home;
    if (!isolateUserFolders(home)) {
        std::fprintf(stderr, "cannot prepare the test's private folders\n");
        return 2;
    }

    ::testing::InitGoogleMock(&argc, argv);
#ifndef CINDERLY_SANITIZER_BUILD
    crashreport::install();
#endif
    failingwarnings::install();
    int status = 0;
    {
        QApplication application(argc, argv);
        QApplication::setOrganizationName(QStringLiteral("CinderlyTests"));
        QApplication::setApplicationName(QStringLiteral("CinderlyTests"));
        platform::useDecoderProgram(QStringLiteral(CINDERLY_BUILT_DECODER));
        status = RUN_ALL_TESTS();
    }
    if (failingwarnings::reportSeen())
        return 1;

    // CTest runs a whole program (or one suite) in one process; a run whose every case was skipped
    // (a missing tool, no privileges) says so by this code rather than passing.
    const ::testing::UnitTest &run = *::testing::UnitTest::GetInstance();
    const QByteArray skippedCode = qgetenv("CINDERLY_SKIPPED_EXIT_CODE");
    if (status == 0 && !skippedCode.isEmpty() && run.test_to_run_count() > 0
        && run.skipped_test_count() == run.test_to_run_count())
        return skippedCode.toInt();
    return status;
}
