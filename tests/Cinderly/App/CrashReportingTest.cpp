#include "ChildProcess.h"

#include "Cinderly/App/CrashReporting.h"
#include "Cinderly/App/CrashReportingEnvelope.h"

#include "CinderlyAPI/Core/DiagnosticEvent.h"
#include "TesselDiagnostics/DiagnosticDescription.h"

#include "DevServices/CrashReceiver/CrashReceiver.h"

#include <QtCore/qdir.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

using cinderly::CrashReportingEnvelope::ReportingAddress;
using devservices::CrashReceiver;
using namespace Qt::StringLiterals;

namespace {

struct Exit
{
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    QByteArray output;
};

// The application's cache folder of one run of the child, as a fresh start would find it.
class CrashReportingRoad : public ::testing::Test
{
protected:
    // `onReady` runs once the child printed "ready"; `variables` are set in its environment.
    Exit run(const QStringList &arguments, const std::function<void(qint64 pid)> &onReady = {},
             const QList<std::pair<QString, QString>> &variables = {}, const QString &workingFolder = {})
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CACHE_HOME"_s, m_cache.path());
        for (const auto &[name, value] : variables)
            environment.insert(name, value);
        child.setProcessEnvironment(environment);
        child.setWorkingDirectory(workingFolder);
        child.setProgram(QStringLiteral(CRASH_REPORTING_CHILD));
        child.setArguments(arguments);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        apptest::leaveNoCoreFile(child);
        // The receiver answers in this process while the child runs.
        QEventLoop loop;
        apptest::quitWhenEnded(child, loop);
        QByteArray output;
        std::function<void(qint64)> ready = onReady;
        QObject::connect(&child, &QProcess::readyReadStandardOutput, &loop, [&] {
            output += child.readAllStandardOutput();
            if (ready && output.startsWith("ready\n"))
                std::exchange(ready, {})(child.processId());
        });
        child.start();
        loop.exec();
        output += child.readAllStandardOutput();
        return {child.exitStatus(), child.exitCode(), output};
    }
    Exit crash(const QString &mode, const QString &address = u"-"_s) { return run({address, mode}); }
    Exit send() { return run({m_receiver.dsn(), u"send"_s}); }

    QString folder() const { return m_cache.path() + u"/com.halvo.Cinderly/crash-reports"_s; }
    QStringList files() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }
    std::string listing() const { return files().join(u' ').toStdString(); }
    QJsonObject event(qsizetype index) const
    {
        return QJsonDocument::fromJson(m_receiver.received().at(index).event()).object();
    }

    QTemporaryDir m_cache;
    CrashReceiver m_receiver;
};

QJsonObject exceptionOf(const QJsonObject &event)
{
    return event[u"exception"].toObject()[u"values"].toArray().first().toObject();
}

struct CrashRow
{
    const char *name;
    const char *mode;
    int signal;
    const char *type;
    // How the exception's value ends; for a signal without one, its number is checked.
    const char *valueEnd = nullptr;
};

void PrintTo(const CrashRow &row, std::ostream *out)
{
    *out << row.name;
}

class ACrash : public CrashReportingRoad, public ::testing::WithParamInterface<CrashRow>
{
};

TEST_P(ACrash, EndsTheProcessAsBeforeAndReachesTheReceiverAtTheNextStart)
{
    const CrashRow &row = GetParam();
    const Exit crashed = crash(QString::fromLatin1(row.mode), m_receiver.dsn());
    EXPECT_EQ(crashed.status, QProcess::CrashExit);
    EXPECT_EQ(crashed.code, row.signal);
    ASSERT_EQ(files().size(), 1) << "one report in the cache folder";

    const Exit sent = send();
    EXPECT_EQ(sent.status, QProcess::NormalExit);
    EXPECT_EQ(sent.code, 0);
    ASSERT_EQ(m_receiver.received().size(), 1);
    const QJsonObject event = this->event(0);
    EXPECT_EQ(event[u"level"].toString(), u"fatal");
    const QJsonObject exception = exceptionOf(event);
    EXPECT_EQ(exception[u"type"].toString(), QString::fromLatin1(row.type));
    if (row.valueEnd) {
        EXPECT_TRUE(exception[u"value"].toString().endsWith(QString::fromLatin1(row.valueEnd)))
            << exception[u"value"].toString().toStdString();
    }
    if (row.type[0] == 'S') {
        EXPECT_EQ(exception[u"mechanism"].toObject()[u"meta"].toObject()[u"signal"].toObject()[u"number"].toInt(), row.signal);
    }

    // Every frame an address, and the child's own code among them inside its image, so that a
    // server can symbolicate it with the image's build id.
    const QJsonArray frames = exception[u"stacktrace"].toObject()[u"frames"].toArray();
    ASSERT_GT(frames.size(), 2);
    QJsonObject program;
    for (const QJsonValue image : event[u"debug_meta"].toObject()[u"images"].toArray()) {
        if (image[u"code_file"].toString().endsWith(u"/CrashReportingChild"))
            program = image.toObject();
    }
    ASSERT_FALSE(program.isEmpty());
    // The linker's build id: 8 bytes from lld by default, 20 from a SHA-1.
    EXPECT_GE(program[u"code_id"].toString().size(), 16);
    EXPECT_EQ(program[u"debug_id"].toString().size(), 36);
    const quint64 base = program[u"image_addr"].toString().mid(2).toULongLong(nullptr, 16);
    const quint64 size = quint64(program[u"image_size"].toDouble());
    int inProgram = 0;
    for (const QJsonValue frame : frames) {
        const quint64 address = frame[u"instruction_addr"].toString().mid(2).toULongLong(nullptr, 16);
        inProgram += address >= base && address < base + size;
    }
    EXPECT_GE(inProgram, 1);

    const QJsonArray breadcrumbs = event[u"breadcrumbs"].toObject()[u"values"].toArray();
    ASSERT_EQ(breadcrumbs.size(), 2);
    EXPECT_EQ(breadcrumbs[0][u"message"].toString(), u"socket_connect_failed");
    EXPECT_EQ(breadcrumbs[0][u"level"].toString(), u"error");
    EXPECT_EQ(breadcrumbs[0][u"category"].toString(), u"cinderly");
    EXPECT_EQ(breadcrumbs[0][u"data"].toObject()[u"code"].toString(), u"7");
    EXPECT_EQ(breadcrumbs[1][u"message"].toString(), u"socket_connection");
    EXPECT_EQ(breadcrumbs[1][u"level"].toString(), u"info");
    EXPECT_EQ(event[u"tags"].toObject()[u"distribution"].toString(), u"direct");
    EXPECT_EQ(event[u"user"].toObject(), (QJsonObject{{u"id"_s, u"account-1"_s}}));

    const QJsonObject header = QJsonDocument::fromJson(m_receiver.received().at(0).header).object();
    EXPECT_EQ(header[u"event_id"].toString(), event[u"event_id"].toString());
    EXPECT_TRUE(files().isEmpty()) << "an accepted report is removed";
}

INSTANTIATE_TEST_SUITE_P(CrashReporting, ACrash,
                         ::testing::Values(CrashRow{"segv", "segv", SIGSEGV, "SIGSEGV"},
                                           // The handler makes the folder and its parent again.
                                           CrashRow{"segvAfterACleanerRemovedTheReportFolder", "segvAfterCleaning", SIGSEGV, "SIGSEGV"},
                                           CrashRow{"abort", "abort", SIGABRT, "SIGABRT"},
                                           CrashRow{"uncaughtException", "throw", SIGABRT, "std::runtime_error", "the fire went out"},
                                           // The fault in the exception's own code is what is reported.
                                           CrashRow{"faultInTheExceptionsText", "throwUnreadable", SIGSEGV, "SIGSEGV", " at 0x10"},
                                           CrashRow{"stackOverflow", "overflow", SIGSEGV, "SIGSEGV"},
                                           CrashRow{"stackOverflowInAWorkerJob", "overflowInWorker", SIGSEGV, "SIGSEGV"},
                                           CrashRow{"stackOverflowInAResultJob", "overflowInResult", SIGSEGV, "SIGSEGV"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CrashReportingRoad, ASecondReportWhileTheFirstIsUnsentBothArrive)
{
    crash(u"segv"_s, m_receiver.dsn());
    crash(u"abort"_s, m_receiver.dsn());
    ASSERT_EQ(files().size(), 2);
    EXPECT_EQ(send().code, 0);
    ASSERT_EQ(m_receiver.received().size(), 2);
    EXPECT_NE(event(0)[u"event_id"], event(1)[u"event_id"]);
    EXPECT_TRUE(files().isEmpty());
}

// Two fatal signals while one report is written: the second waits for it, and the report that
// arrives is whole.
TEST_F(CrashReportingRoad, ASecondThreadFaultingWhileTheReportIsWrittenLeavesItWhole)
{
    const Exit crashed = run({m_receiver.dsn(), u"segvTwice"_s, folder()});
    EXPECT_EQ(crashed.status, QProcess::CrashExit);
    EXPECT_EQ(crashed.code, SIGSEGV);
    ASSERT_EQ(files().size(), 1);
    EXPECT_TRUE(files().first().endsWith(u".report")) << listing();
    EXPECT_EQ(send().code, 0);
    ASSERT_EQ(m_receiver.received().size(), 1);
    EXPECT_EQ(exceptionOf(event(0))[u"type"].toString(), u"SIGSEGV");
}

struct SignalPairRow
{
    const char *name;
    int first;
    int second;
};

void PrintTo(const SignalPairRow &row, std::ostream *out)
{
    *out << row.name;
}

class TwoSignalsSentBackToBack : public CrashReportingRoad, public ::testing::WithParamInterface<SignalPairRow>
{
};

// The second, a fatal or a termination signal, comes while the first one's report is being
// written; the process ends by one of them, after the report.
TEST_P(TwoSignalsSentBackToBack, LeaveOneWholeReport)
{
    const SignalPairRow &row = GetParam();
    // Over a few rounds, since the second signal may come before the first one's handler runs or
    // while it writes.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const Exit crashed = run({m_receiver.dsn(), u"wait"_s}, [&row](qint64 pid) {
            ::kill(pid_t(pid), row.first);
            ::kill(pid_t(pid), row.second);
        });
        EXPECT_EQ(crashed.status, QProcess::CrashExit);
        EXPECT_TRUE(crashed.code == row.first || crashed.code == row.second) << crashed.code;
        ASSERT_EQ(files().size(), 1);
        ASSERT_TRUE(files().first().endsWith(u".report")) << listing();
        EXPECT_EQ(send().code, 0);
        ASSERT_EQ(m_receiver.received().size(), round + 1);
        // Sent together, the lower-numbered fatal signal may be taken first.
        const int reported =
            exceptionOf(event(round))[u"mechanism"].toObject()[u"meta"].toObject()[u"signal"].toObject()[u"number"].toInt();
        EXPECT_TRUE(reported == row.first || reported == row.second) << reported;
        EXPECT_TRUE(files().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(CrashReporting, TwoSignalsSentBackToBack,
                         ::testing::Values(SignalPairRow{"faultThenAbort", SIGSEGV, SIGABRT},
                                           SignalPairRow{"faultThenTerminate", SIGSEGV, SIGTERM},
                                           SignalPairRow{"abortThenHangUp", SIGABRT, SIGHUP},
                                           SignalPairRow{"faultThenInterrupt", SIGSEGV, SIGINT},
                                           SignalPairRow{"busErrorThenQuit", SIGBUS, SIGQUIT}),
                         [](const auto &info) { return std::string(info.param.name); });

// Without a crash, a termination signal ends the process as it did before the handler was there.
TEST_F(CrashReportingRoad, ATerminationSignalAloneEndsTheProcessWithoutAReport)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        SCOPED_TRACE(signal);
        const Exit ended = run({m_receiver.dsn(), u"wait"_s}, [signal](qint64 pid) { ::kill(pid_t(pid), signal); });
        EXPECT_EQ(ended.status, QProcess::CrashExit);
        EXPECT_EQ(ended.code, signal);
        EXPECT_TRUE(files().isEmpty()) << listing();
    }
}

struct EarlierHandlerRow
{
    const char *name;
    const char *mode;
    // What the handler that was there before is given, from the start of its line.
    const char *output;
};

void PrintTo(const EarlierHandlerRow &row, std::ostream *out)
{
    *out << row.name;
}

class TheHandlerThereBefore : public CrashReportingRoad, public ::testing::WithParamInterface<EarlierHandlerRow>
{
};

TEST_P(TheHandlerThereBefore, GetsTheSignalAsItCameOnceTheReportIsWritten)
{
    const EarlierHandlerRow &row = GetParam();
    const Exit done = run({m_receiver.dsn(), QString::fromLatin1(row.mode)});
    EXPECT_EQ(done.status, QProcess::NormalExit);
    EXPECT_EQ(done.code, 7);
    EXPECT_TRUE(done.output.startsWith(row.output)) << done.output.toStdString();
    ASSERT_EQ(files().size(), 1);
    EXPECT_TRUE(files().first().endsWith(u".report")) << listing();
}

// A fault comes again from its instruction, with its code and address; a sent signal is raised
// again.
INSTANTIATE_TEST_SUITE_P(CrashReporting, TheHandlerThereBefore,
                         ::testing::Values(EarlierHandlerRow{"fault", "faultToEarlierHandler", "code 1 address 0x10\n"},
                                           EarlierHandlerRow{"sentSignal", "sendToEarlierHandler", "code -6 "}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CrashReportingRoad, AReportTheReceiverRefusesIsKeptForLater)
{
    crash(u"segv"_s, m_receiver.dsn());
    const QStringList left = files();
    m_receiver.setRefusal(503);
    EXPECT_EQ(send().code, 0);
    EXPECT_TRUE(m_receiver.received().isEmpty());
    EXPECT_EQ(listing(), left.join(u' ').toStdString());

    m_receiver.setRefusal(0);
    EXPECT_EQ(send().code, 0);
    ASSERT_EQ(m_receiver.received().size(), 1);
    EXPECT_EQ(exceptionOf(event(0))[u"type"].toString(), u"SIGSEGV");
    EXPECT_TRUE(files().isEmpty());
}

struct RefusalRow
{
    const char *name;
    int status;
    bool forGood;
};

void PrintTo(const RefusalRow &row, std::ostream *out)
{
    *out << row.name;
}

class ARefusal : public CrashReportingRoad, public ::testing::WithParamInterface<RefusalRow>
{
};

// A report refused for good is removed and the next one tried; any other refusal keeps it and
// leaves the rest for the next start.
TEST_P(ARefusal, RemovesTheReportOnlyWhenItIsForGood)
{
    const RefusalRow &row = GetParam();
    crash(u"segv"_s, m_receiver.dsn());
    crash(u"abort"_s, m_receiver.dsn());
    const QStringList left = files();
    ASSERT_EQ(left.size(), 2);
    m_receiver.setRefusal(row.status);
    QSignalSpy answers(&m_receiver, &CrashReceiver::answered);
    EXPECT_EQ(send().code, 0);
    EXPECT_EQ(answers.size(), row.forGood ? 2 : 1);
    EXPECT_EQ(listing(), row.forGood ? "" : left.join(u' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(CrashReporting, ARefusal,
                         ::testing::Values(RefusalRow{"badRequest", 400, true}, RefusalRow{"tooLarge", 413, true},
                                           RefusalRow{"timeout", 408, false}, RefusalRow{"tooManyRequests", 429, false},
                                           RefusalRow{"serverError", 500, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CrashReportingRoad, ADamagedReportIsSetAsideAndTheOthersStillGo)
{
    crash(u"segv"_s, m_receiver.dsn());
    ASSERT_EQ(files().size(), 1);
    const QString report = folder() + u'/' + files().first();
    QFile original(report);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray whole = original.readAll();
    const auto write = [this](const QString &name, const QByteArray &bytes) {
        QFile file(folder() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // Cut short before its end, as a handler that died leaves it; and what no handler wrote.
    write(u"cut.report"_s, whole.left(whole.size() / 2));
    write(u"cut.partial"_s, whole.left(whole.size() - 4));
    write(u"noise.report"_s, QByteArrayLiteral("\x89PNG\r\n\x1a\n"));
    write(u"other-version.report"_s, QByteArray(whole).replace("cinderly-crash-report 1", "cinderly-crash-report 9"));

    EXPECT_EQ(send().code, 0);
    ASSERT_EQ(m_receiver.received().size(), 1);
    EXPECT_EQ(exceptionOf(event(0))[u"type"].toString(), u"SIGSEGV");
    EXPECT_EQ(listing(), "cut.partial.damaged cut.report.damaged noise.report.damaged other-version.report.damaged");
}

// Files of a report folder, each `minute` minutes into a day that has passed.
class AFullReportFolder : public CrashReportingRoad
{
protected:
    void SetUp() override
    {
        crash(u"segv"_s, m_receiver.dsn());
        ASSERT_EQ(files().size(), 1);
        QFile original(folder() + u'/' + files().first());
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        m_report = original.readAll();
        original.remove();
    }
    // A report of its own event id, "<digit × 32>.report".
    void writeReport(char digit, int minute) { write(reportName(digit), withEvent(digit), minute); }
    void write(const QString &name, const QByteArray &bytes, int minute)
    {
        QFile file(folder() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.flush();
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1).addSecs(minute * 60),
                                     QFileDevice::FileModificationTime));
    }
    static QString reportName(char digit) { return QString(32, QChar::fromLatin1(digit)) + u".report"_s; }
    QByteArray withEvent(char digit) const
    {
        const QByteArray eventLine = m_report.mid(m_report.indexOf("event "), 6 + 32);
        return QByteArray(m_report).replace(eventLine, "event " + QByteArray(32, digit));
    }

    QByteArray m_report;
};

TEST_F(AFullReportFolder, KeepsAtMostFiveReportsTheNewest)
{
    for (int index = 0; index < 7; ++index)
        writeReport(char('0' + index), index);
    m_receiver.setRefusal(503);
    EXPECT_EQ(send().code, 0);
    QStringList newest;
    for (int index = 2; index < 7; ++index)
        newest.append(reportName(char('0' + index)));
    EXPECT_EQ(listing(), newest.join(u' ').toStdString());
}

// Newest first: once five reports that read are held, every older file goes without being read,
// a damaged one too; a damaged one met before is set aside.
TEST_F(AFullReportFolder, SendsTheFiveNewestAndRemovesTheOlderFilesUnread)
{
    const QByteArray noise = QByteArrayLiteral("\x89PNG\r\n\x1a\n");
    write(u"old-noise.report"_s, noise, 1);
    write(u"old-cut.partial"_s, m_report.left(m_report.size() / 2), 2);
    writeReport('1', 3);
    writeReport('2', 10);
    writeReport('3', 11);
    writeReport('4', 12);
    write(u"new-noise.report"_s, noise, 13);
    writeReport('5', 14);
    writeReport('6', 15);

    EXPECT_EQ(send().code, 0);
    QStringList sent;
    for (qsizetype index = 0; index < m_receiver.received().size(); ++index)
        sent.append(event(index)[u"event_id"].toString());
    EXPECT_EQ(sent.join(u' ').toStdString(),
              (QStringList{QString(32, u'6'), QString(32, u'5'), QString(32, u'4'), QString(32, u'3'), QString(32, u'2')}).join(u' ').toStdString());
    EXPECT_EQ(listing(), "new-noise.report.damaged");
}

// Without a report folder there is nothing to send, and the working folder is no stand-in for it.
TEST_F(CrashReportingRoad, NoReportFolderLeavesTheWorkingFolderAlone)
{
    QTemporaryDir working;
    ASSERT_TRUE(working.isValid());
    for (const QString &name : {u"notes.report"_s, u"draft.partial"_s}) {
        QFile file(working.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString notAFolder = m_cache.filePath(u"cache-is-a-file"_s);
    QFile blocker(notAFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    EXPECT_EQ(run({m_receiver.dsn(), u"send"_s}, {}, {{u"XDG_CACHE_HOME"_s, notAFolder}}, working.path()).code, 0);
    EXPECT_EQ(QDir(working.path()).entryList(QDir::Files, QDir::Name).join(u' ').toStdString(), "draft.partial notes.report");
}

TEST_F(CrashReportingRoad, TheTestSwitchSendsOneMessageBeforeTheStartReturns)
{
    const Exit done = run({m_receiver.dsn(), u"message"_s, u"--crash-reporting-test"_s});
    EXPECT_EQ(done.code, 0);
    ASSERT_EQ(m_receiver.received().size(), 1);
    const QJsonObject event = this->event(0);
    EXPECT_EQ(event[u"message"].toObject()[u"formatted"].toString(), u"Cinderly crash reporting test");
    EXPECT_EQ(event[u"level"].toString(), u"info");
    EXPECT_EQ(event[u"environment"].toString(), u"production");
    EXPECT_EQ(event[u"tags"].toObject()[u"distribution"].toString(), u"direct");
    EXPECT_FALSE(event.contains(u"user")) << "no user before one signs in";
}

struct NothingRow
{
    const char *name;
    const char *address;
};

void PrintTo(const NothingRow &row, std::ostream *out)
{
    *out << row.name;
}

class NothingStarts : public CrashReportingRoad, public ::testing::WithParamInterface<NothingRow>
{
};

TEST_P(NothingStarts, AndACrashLeavesNoReport)
{
    const Exit crashed = crash(u"segv"_s, QString::fromLatin1(GetParam().address));
    EXPECT_EQ(crashed.status, QProcess::CrashExit);
    EXPECT_EQ(crashed.code, SIGSEGV);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(send().code, 0);
    EXPECT_TRUE(m_receiver.received().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(CrashReporting, NothingStarts,
                         ::testing::Values(NothingRow{"noAddress", "-"},
                                           NothingRow{"plainHttpElsewhere", "http://key@example.invalid/1"},
                                           NothingRow{"noKey", "https://example.invalid/1"}),
                         [](const auto &info) { return std::string(info.param.name); });

// A design-time preview ("1" only) and a test run (the variable at all, even empty) start nothing.
TEST_F(CrashReportingRoad, OnlyAPreviewOrATestRunKeepsItFromStarting)
{
    struct Case
    {
        const char *variable;
        const char *value;
        bool reports;
    };
    for (const Case &entry : {Case{"XCODE_RUNNING_FOR_PREVIEWS", "1", false}, Case{"XCODE_RUNNING_FOR_PREVIEWS", "0", true},
                              Case{"XCTestConfigurationFilePath", "", false}}) {
        SCOPED_TRACE(testing::Message() << entry.variable << '=' << entry.value);
        for (const QString &name : files())
            QFile::remove(folder() + u'/' + name);
        const Exit crashed = run({m_receiver.dsn(), u"segv"_s}, {},
                                 {{QString::fromLatin1(entry.variable), QString::fromLatin1(entry.value)}});
        EXPECT_EQ(crashed.status, QProcess::CrashExit);
        EXPECT_EQ(files().size(), entry.reports ? 1 : 0);
    }
}

// Signing out gives the reports no user again.
TEST_F(CrashReportingRoad, NoUserClearsTheOneSetBefore)
{
    run({m_receiver.dsn(), u"segv"_s, u"--signed-out"_s});
    ASSERT_EQ(files().size(), 1);
    EXPECT_EQ(send().code, 0);
    ASSERT_EQ(m_receiver.received().size(), 1);
    EXPECT_FALSE(event(0).contains(u"user")) << "the signed-out account still names the report";
}

TEST(CrashReporting, TheDistributionTagIsTheChannelsTextEvenEmptyElseUnknown)
{
    EXPECT_EQ(cinderly::CrashReporting::distributionTag(QVariant(u"direct"_s)), u"direct");
    EXPECT_EQ(cinderly::CrashReporting::distributionTag(QVariant(QString())), u"");
    EXPECT_EQ(cinderly::CrashReporting::distributionTag(QVariant()), u"unknown");
    EXPECT_EQ(cinderly::CrashReporting::distributionTag(QVariant(3)), u"unknown");
}

// An event whose name says that something failed is an error breadcrumb; any other, info.
TEST(CrashReporting, AFailedEventIsAnErrorBreadcrumb)
{
    const std::pair<const char *, const char *> cases[] = {{"socket_connect_failed", "error"},
                                                           {"note_queue_save_failed", "error"},
                                                           {"socket_connection", "info"},
                                                           {"socket_server_error", "info"},
                                                           {"socket_upgrade_refused", "info"}};
    for (const auto &[name, level] : cases) {
        SCOPED_TRACE(name);
        const QJsonObject crumb = QJsonDocument::fromJson(cinderly::CrashReportingEnvelope::breadcrumbJSON(
                                                              cinderly::api::DiagnosticEvent(QString::fromLatin1(name))))
                                      .object();
        EXPECT_EQ(crumb[u"level"].toString(), QString::fromLatin1(level));
        EXPECT_EQ(crumb[u"message"].toString(), QString::fromLatin1(name));
    }
}

struct AddressRow
{
    const char *name;
    const char *text;
    bool loopbackAllowed;
    const char *envelopeURL;
};

void PrintTo(const AddressRow &row, std::ostream *out)
{
    *out << row.name;
}

class ReportingAddresses : public ::testing::TestWithParam<AddressRow>
{
};

TEST_P(ReportingAddresses, PostToTheProjectsEnvelopeRoute)
{
    const AddressRow &row = GetParam();
    const std::optional<ReportingAddress> address = ReportingAddress::parse(QString::fromLatin1(row.text), row.loopbackAllowed);
    if (!row.envelopeURL) {
        EXPECT_FALSE(address);
        return;
    }
    ASSERT_TRUE(address);
    EXPECT_EQ(address->envelopeURL.toString(), QString::fromLatin1(row.envelopeURL));
    EXPECT_EQ(address->authorization(u"1.5"_s).left(51), "Sentry sentry_version=7, sentry_key=abc123, sentry_");
}

INSTANTIATE_TEST_SUITE_P(
    CrashReporting, ReportingAddresses,
    ::testing::Values(AddressRow{"https", "https://abc123@o1.ingest.example.com/42", false, "https://o1.ingest.example.com/api/42/envelope/"},
                      AddressRow{"httpsWithPort", "https://abc123@reports.example.com:8443/7", false,
                                 "https://reports.example.com:8443/api/7/envelope/"},
                      AddressRow{"loopbackInADevelopmentBuild", "http://abc123@127.0.0.1:8642/1", true,
                                 "http://127.0.0.1:8642/api/1/envelope/"},
                      AddressRow{"loopbackElsewhere", "http://abc123@127.0.0.1:8642/1", false, nullptr},
                      AddressRow{"plainHttpToAnotherHost", "http://abc123@reports.example.com/1", true, nullptr},
                      AddressRow{"noKey", "https://reports.example.com/1", false, nullptr},
                      AddressRow{"projectNotANumber", "https://abc123@reports.example.com/../1", false, nullptr},
                      AddressRow{"anotherScheme", "ftp://abc123@reports.example.com/1", true, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// A report as the handler writes one, with the exception's text and the modules' paths given.
QByteArray reportWith(const QByteArray &what, const QList<QByteArray> &modulePaths)
{
    QByteArray report = "cinderly-crash-report 1\nevent 0123456789abcdef0123456789abcdef\ntime 1700000000\n"
                        "exception std::runtime_error\t"
        + what + "\nframe 0x1010\n";
    for (const QByteArray &path : modulePaths)
        report += "module 0x1000 0x2000 0102030405060708090a0b0c0d0e0f10 " + path + '\n';
    return report + "end\n";
}

QJsonObject crashEventOf(const QByteArray &report, const QString &home)
{
    const auto event = cinderly::CrashReportingEnvelope::crashEvent(report, home);
    return event ? QJsonDocument::fromJson(event->json).object() : QJsonObject();
}

struct CodeFileRow
{
    const char *name;
    const char *home;
    const char *path;
    const char *codeFile;
};

void PrintTo(const CodeFileRow &row, std::ostream *out)
{
    *out << row.name;
}

class AModulesFile : public ::testing::TestWithParam<CodeFileRow>
{
};

// "@" in a row stands for a folder holding "real/alice" and "link", a link to "real".
TEST_P(AModulesFile, IsSentWithTheHomeFolderAsATilde)
{
    const CodeFileRow &row = GetParam();
    QTemporaryDir links;
    ASSERT_TRUE(links.isValid());
    const QString base = QFileInfo(links.path()).canonicalFilePath();
    ASSERT_TRUE(QDir(base).mkpath(u"real/alice"_s));
    ASSERT_TRUE(QFile::link(base + u"/real"_s, base + u"/link"_s));
    const auto placed = [&base](const char *text) { return QString::fromLatin1(text).replace(u'@', base); };
    const QJsonObject event = crashEventOf(reportWith("x", {placed(row.path).toUtf8()}), placed(row.home));
    const QJsonObject image = event[u"debug_meta"].toObject()[u"images"].toArray().first().toObject();
    EXPECT_EQ(image[u"code_file"].toString(), placed(row.codeFile));
    EXPECT_EQ(image[u"code_id"].toString(), u"0102030405060708090a0b0c0d0e0f10");
    EXPECT_EQ(image[u"debug_id"].toString(), u"04030201-0605-0807-090a-0b0c0d0e0f10");
}

INSTANTIATE_TEST_SUITE_P(
    CrashReporting, AModulesFile,
    ::testing::Values(CodeFileRow{"underHome", "/home/alice", "/home/alice/.local/lib/libgrill.so", "~/.local/lib/libgrill.so"},
                      CodeFileRow{"homeWithASlash", "/home/alice/", "/home/alice/bin/cinderly", "~/bin/cinderly"},
                      CodeFileRow{"aFolderBesideHome", "/home/alice", "/home/alicia/lib/libgrill.so", "/home/alicia/lib/libgrill.so"},
                      CodeFileRow{"systemLibrary", "/home/alice", "/usr/lib/libc.so.6", "/usr/lib/libc.so.6"},
                      CodeFileRow{"homeIsTheRoot", "/", "/usr/lib/libc.so.6", "/usr/lib/libc.so.6"},
                      // The program's path comes with its links resolved, a library's as it was loaded.
                      CodeFileRow{"resolvedUnderAHomeThroughALink", "@/link/alice", "@/real/alice/bin/cinderly", "~/bin/cinderly"},
                      CodeFileRow{"spelledUnderAHomeThroughALink", "@/link/alice", "@/link/alice/lib/libgrill.so", "~/lib/libgrill.so"},
                      CodeFileRow{"besideTheResolvedHome", "@/link/alice", "@/real/alicia/bin/cinderly", "@/real/alicia/bin/cinderly"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CrashReportingEnvelope, TheExceptionsTextIsRedactedAndCutAsDiagnosticsAre)
{
    const QJsonObject event =
        crashEventOf(reportWith("fetch https://alice:hunter2@api.example.com/v1/cooks?token=s3cr3t failed", {}), u"/home/alice"_s);
    const QString value = exceptionOf(event)[u"value"].toString();
    EXPECT_TRUE(value.startsWith(u"fetch https://")) << value.toStdString();
    EXPECT_TRUE(value.contains(u"<redacted>")) << value.toStdString();
    for (const QString &secret : {u"alice"_s, u"hunter2"_s, u"s3cr3t"_s})
        EXPECT_FALSE(value.contains(secret)) << value.toStdString();

    const QString cut = exceptionOf(crashEventOf(reportWith(QByteArray(5000, 'x'), {}), u"/home/alice"_s))[u"value"].toString();
    EXPECT_EQ(cut.size(), tessel::DiagnosticDescription::maximumLength);
}

} // namespace
