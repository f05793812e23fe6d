// A report folder restored with thousands of crash reports, as the next start meets it: how long
// sendPendingReports() holds the main thread (the call itself and the longest wait of a 1 ms timer
// while the folder is read), how long until the five newest were sent, and what is left.
//   crash-report-folder-measure [file count ...]     (default: 10 1000 10000)

#include "Cinderly/App/CrashReportingClient.h"

#include "DevServices/CrashReceiver/CrashReceiver.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtimer.h>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// A report as the handler writes one: sixty frames and a hundred libraries, about 14 KB.
QByteArray report(int index)
{
    QByteArray text = "cinderly-crash-report 1\nevent " + QByteArray::number(index).rightJustified(32, '0')
        + "\ntime 1700000000\nrelease cinderly@1.0+1\nsignal 11 1 0x0\n";
    for (int frame = 0; frame < 60; ++frame)
        text += "frame 0x" + QByteArray::number(0x7f0000001000 + frame * 0x40, 16) + '\n';
    for (int module = 0; module < 100; ++module)
        text += "module 0x" + QByteArray::number(0x7f0000000000 + module * 0x100000, 16)
            + " 0x80000 0102030405060708090a0b0c0d0e0f1011121314 /usr/lib/x86_64-linux-gnu/libmodule"
            + QByteArray::number(module) + ".so.6\n";
    return text + "tags {\"distribution\":\"direct\"}\nend\n";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QList<int> counts;
    for (const QString &argument : QCoreApplication::arguments().mid(1))
        counts.append(argument.toInt());
    if (counts.isEmpty())
        counts = {10, 1000, 10000};

    devservices::CrashReceiver receiver;
    std::printf("%8s %12s %16s %14s %6s %6s\n", "files", "call (ms)", "longest wait (ms)", "all sent (ms)", "sent", "left");
    for (const int count : counts) {
        QTemporaryDir folder;
        for (int index = 0; index < count; ++index) {
            QFile file(folder.filePath(QString::number(index) + u".report"_s));
            if (!file.open(QIODevice::WriteOnly) || file.write(report(index)) < 0)
                return 1;
        }
        const qsizetype receivedBefore = receiver.received().size();
        cinderly::CrashReportingClient::Options options;
        options.address = *cinderly::CrashReportingEnvelope::ReportingAddress::parse(receiver.dsn(), true);
        options.reportFolder = folder.path();
        options.release = "cinderly@1.0+1";
        options.clientVersion = u"1.0"_s;
        cinderly::CrashReportingClient client(options);

        // The longest the main thread left a 1 ms timer waiting while the reports were taken.
        QElapsedTimer sinceTick;
        qint64 longestWait = 0;
        QTimer ticks;
        ticks.setInterval(1);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longestWait = std::max(longestWait, sinceTick.restart());
        });
        QEventLoop loop;
        QObject::connect(&client, &cinderly::CrashReportingClient::becameIdle, &loop, &QEventLoop::quit);

        QElapsedTimer clock;
        clock.start();
        sinceTick.start();
        ticks.start();
        client.sendPendingReports();
        const qint64 call = clock.elapsed();
        longestWait = std::max(longestWait, sinceTick.elapsed());
        if (!client.isIdle())
            loop.exec();
        ticks.stop();
        std::printf("%8d %12lld %16lld %14lld %6lld %6lld\n", count, call, longestWait, clock.elapsed(),
                    static_cast<long long>(receiver.received().size() - receivedBefore),
                    static_cast<long long>(QDir(folder.path()).entryList(QDir::Files).size()));
    }
    return 0;
}
