// cinderly-widget: Cinderly's widgets on the desktop.
//
//   cinderly-widget                          the configured widgets (one medium widget at first)
//   cinderly-widget --smoker <id> [--size S] one widget for that smoker, not kept in the settings
//   cinderly-widget --help                   its options; answers where there is no display
//   cinderly-widget --measure                also prints when the first frame is shown, with the
//                                            memory in use then, and how long each new snapshot
//                                            takes to show, and answers a line "cpu" on its input
//                                            with the processor time so far (for benchmarks,
//                                            left out of the help)

#include "CinderlyWidgets/Program/WidgetProgram.h"
#include "Platform/Json/RawValues.h"

#include <QtCore/qcommandlineparser.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qsocketnotifier.h>
#include <QtCore/qthreadpool.h>
#include <QtGui/qguiapplication.h>
#include <QtQuick/qquickwindow.h>

#include <chrono>
#include <cstdio>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// The processor time of every thread so far, ended ones too, which the machine's other work does
// not lengthen.
long long processorMicroseconds()
{
    rusage usage {};
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1'000'000LL + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
}

void report(const char *format, long long first, long long second)
{
    std::printf(format, first, second);
    std::fflush(stdout);
}

// The figures the benchmark reads: the first frame of the first window after start, and the time
// from a snapshot's file event to the frame that shows it.
void measure(cinderly::widgets::WidgetProgram &program, const QElapsedTimer &sinceStart)
{
    QQuickWindow *window = program.window(0);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&sinceStart] {
        std::printf("first-frame-ms %lld resident-kib %lld cpu-ms %lld\n", static_cast<long long>(sinceStart.elapsed()),
                    static_cast<long long>(residentKiB()), processorMicroseconds() / 1000);
        std::fflush(stdout);
    }, Qt::SingleShotConnection);
    auto awaiting = std::make_shared<bool>(false);
    QObject::connect(&program, &cinderly::widgets::WidgetProgram::reloadedAfterChange, window, [awaiting] { *awaiting = true; });
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [awaiting, &program] {
        if (!*awaiting)
            return;
        *awaiting = false;
        const auto latency = std::chrono::duration_cast<std::chrono::microseconds>(program.watcher().sinceLastEvent());
        report("redraw-us %lld entries %lld\n", static_cast<long long>(latency.count()),
               static_cast<long long>(program.controller(0).timeline().entries.size()));
    });
    // A benchmark reads the processor time between two moments to the microsecond; the kernel's
    // own count for another process is in whole ticks.
    auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &program);
    QObject::connect(input, &QSocketNotifier::activated, input, [input] {
        char line[64];
        const ssize_t length = ::read(STDIN_FILENO, line, sizeof line);
        if (length <= 0) {
            input->setEnabled(false);
            return;
        }
        std::printf("cpu-us %lld\n", processorMicroseconds());
        std::fflush(stdout);
    });
}

} // namespace

int main(int argc, char **argv)
{
    // Every thread takes its memory from the one heap, which grows in large steps: the QML type
    // loader's thread had an arena of its own that grew a page at a time, each step a change of
    // page protection that the other processors must learn of (some 350 before the first frame).
    mallopt(M_ARENA_MAX, 1);
    QElapsedTimer sinceStart;
    sinceStart.start();
    // A few small pictures that change a few times an hour: drawn in software, the first frame
    // loads no graphics driver and the program keeps none in memory.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // A window asked to redraw waits 5 ms for more changes by default: a wake would sleep once more
    // in the middle, and find its caches colder still. A widget's changes all come at once. Qt reads
    // it at the first request, before the first frame; the programs the widget starts do not inherit it.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    // The options are read before the platform plugin is loaded, so that --help answers where
    // there is no display.
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    QCommandLineParser parser;
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."));
    const QCommandLineOption smokerOption(QStringLiteral("smoker"),
                                          QStringLiteral("One widget for the smoker with this id, not kept in the settings."),
                                          QStringLiteral("id"));
    const QCommandLineOption sizeOption(QStringLiteral("size"),
                                        QStringLiteral("Its size: small, medium, large or extra-large."), QStringLiteral("size"));
    // For benchmarks only.
    QCommandLineOption measureOption(QStringLiteral("measure"), QString());
    measureOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({helpOption, smokerOption, sizeOption, measureOption});
    // Qt's own options (-platform, -display …) are not known yet: an error now waits for the
    // second reading, after the application took them out.
    parser.parse(arguments);
    if (parser.isSet(helpOption)) {
        std::printf("Usage: cinderly-widget [options]\n"
                    "Cinderly's widgets on the desktop: the smoke in progress, its setpoint and quick notes.\n\n"
                    "Options:\n"
                    "  -h, --help     Shows this help.\n"
                    "  --smoker <id>  One widget for the smoker with this id, not kept in the settings.\n"
                    "  --size <size>  Its size: small, medium, large or extra-large.\n\n"
                    "Without options it shows the configured widgets (one medium widget at first).\n");
        return 0;
    }

    QGuiApplication application(argc, argv);
    // Qt's painter splits larger fills among the global pool's threads, which end 30 s after their
    // last task: every redraw of a widget would start several threads and wake each again to end
    // it. One thread that stays is all a picture this small needs.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    QCoreApplication::setApplicationName(QStringLiteral("cinderly-widget"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Cinderly"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.halvo.Cinderly"));
    // Closing a widget's settings window leaves the widgets on the desktop.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    parser.process(application);

    cinderly::widgets::WidgetProgram::Options options;
    if (parser.isSet(smokerOption))
        options.smoker = parser.value(smokerOption);
    if (parser.isSet(sizeOption)) {
        options.size = platform::json::fromRawValue<cinderly::widgets::WidgetFamily>(parser.value(sizeOption));
        if (!options.size) {
            std::fprintf(stderr, "cinderly-widget: the size is small, medium, large or extra-large\n");
            return 2;
        }
    }
    // The widget evaluates its bindings a few times an hour: compiling them to machine code costs
    // more than it saves, and each compilation changes page protections, which every processor
    // must learn of. The engine reads the switch as it is made; the programs the widget starts
    // (a link's browser, Cinderly) do not inherit it.
    qputenv("QV4_FORCE_INTERPRETER", "1");
    cinderly::widgets::WidgetProgram program(std::move(options));
    qunsetenv("QV4_FORCE_INTERPRETER");
    if (!program.start())
        return 1;
    QObject::connect(program.window(0), &QQuickWindow::frameSwapped, program.window(0), [] { qunsetenv("QT_QPA_UPDATE_IDLE_TIME"); },
                     Qt::SingleShotConnection);
    if (parser.isSet(measureOption))
        measure(program, sinceStart);
    return QGuiApplication::exec();
}
