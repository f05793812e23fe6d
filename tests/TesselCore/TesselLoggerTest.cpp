/*
 * Follows a line from TesselLogger to its outputs: the log file of the store, the list of recent
 * entries, a sink, standard output and the system log. The fixture starts a fresh store for each
 * test and lends it to the loggers. The sink, the console echo, the recent list and the system log
 * sender are reached through static functions and outlast a single test, so whoever sets one has
 * to put it back. Tests flush the store before they read its file.
 */
#include "LogStoreFixture.h"

#include "../Platform/SystemLogDaemon.h"
#include "Platform/SystemLog.h"
#include "TesselCore/TesselError.h"
#include "TesselCore/TesselLogger.h"

#include <QtCore/qregularexpression.h>

#include <syslog.h>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace std::chrono;
using tessel::LogLevel;
using tessel::TesselLogger;

class TesselLoggerTest : public LogStoreTest
{
protected:
    void SetUp() override
    {
        store = makeStore();
        store->setEnabled(true);
        store->start();
    }
    // The sink outlives the test body and may hold references to its local variables, so it is
    // cleared before another test logs.
    void TearDown() override { TesselLogger::setSink({}); }

    std::unique_ptr<tessel::DiagnosticLogStore> store;
    // The deleter does nothing, since the unique_ptr remains the sole owner. A logger must
    // therefore not use the store after the fixture is gone.
    std::shared_ptr<tessel::DiagnosticLogStore> sharedStore() const
    {
        return std::shared_ptr<tessel::DiagnosticLogStore>(store.get(), [](tessel::DiagnosticLogStore *) {});
    }
};

TEST_F(TesselLoggerTest, composesTheLineFromTheCallersPositionAndStoresIt)
{
    const TesselLogger logger(u"transport"_s, TesselLogger::defaultSubsystem(), sharedStore());
    EXPECT_EQ(logger.category(), u"tessel.transport"_s);
    logger.notice(u"composed"_s);
    store->flush();

    // Earlier tests may have left entries in the shared list, so only the newest one is asked for.
    const auto entries = TesselLogger::recentEntries(1);
    ASSERT_EQ(entries.size(), 1);
    const QString line = entries.first().message;
    // The line number stays open so that edits above do not break the test, and \S* allows for
    // whatever qualifies TestBody in the function name.
    const QRegularExpression shape(u"^\\[TesselLoggerTest\\.cpp:\\d+\\] \\S*TestBody \u2192 composed$"_s);
    EXPECT_TRUE(shape.match(line).hasMatch()) << line.toStdString();
    EXPECT_EQ(entries.first().level, LogLevel::notice);
    EXPECT_EQ(entries.first().category, u"tessel.transport"_s);

    // The file repeats the composed line after level, category and time; comparing the stamp
    // exactly relies on the store running at a fixed time.
    EXPECT_EQ(readLog(u"tessel-2026-12-15.log"_s),
              "[NOTICE] [tessel.transport] 2026-12-15 10:00:00.000000+0000 " + line.toUtf8() + '\n');
}

TEST_F(TesselLoggerTest, debugLinesSkipOnlyTheRecentList)
{
    const TesselLogger logger(u"t"_s, TesselLogger::defaultSubsystem(), sharedStore());
    QList<std::tuple<LogLevel, QString, QString>> seen;
    TesselLogger::setSink([&](LogLevel level, const QString &category, const QString &line) { seen.append({level, category, line}); });
    logger.info(u"marker before"_s);
    logger.debug(u"quiet"_s);
    store->flush();

    // The debug line came last, yet the newest recent entry is still the marker. The sink and the
    // file did receive the debug line.
    EXPECT_TRUE(TesselLogger::recentEntries(1).first().message.endsWith(u"marker before"_s));
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(std::get<0>(seen[1]), LogLevel::debug);
    EXPECT_TRUE(std::get<2>(seen[1]).endsWith(u"\u2192 quiet"_s));
    EXPECT_TRUE(readLog(u"tessel-2026-12-15.log"_s).contains("[DEBUG] [tessel.t] "));
}

TEST_F(TesselLoggerTest, theRecentListKeepsTheNewest500)
{
    const TesselLogger logger(u"t"_s, TesselLogger::defaultSubsystem(), sharedStore());
    for (int i = 0; i <= 500; ++i)
        logger.info(u"line %1"_s.arg(i));
    const auto entries = TesselLogger::recentEntries(1000);
    ASSERT_EQ(entries.size(), 500);
    EXPECT_TRUE(entries.first().message.endsWith(u"\u2192 line 1"_s));
    EXPECT_TRUE(entries.last().message.endsWith(u"\u2192 line 500"_s));
    EXPECT_TRUE(TesselLogger::recentEntries(0).isEmpty());
    EXPECT_TRUE(TesselLogger::recentEntries(-3).isEmpty());
    // Two entries are joined by one line break, with none at the end.
    EXPECT_EQ(TesselLogger::recentText(2).count(u'\n'), 1);
}

TEST_F(TesselLoggerTest, errorsAreLoggedByTheirSafeDescriptionOnly)
{
    const TesselLogger logger(u"t"_s, TesselLogger::defaultSubsystem(), sharedStore());
    logger.error(u"request failed"_s, tessel::TesselError::transport(u"Bearer abc.def"_s));
    const QString line = TesselLogger::recentEntries(1).first().message;
    EXPECT_TRUE(line.endsWith(u"request failed TesselError.transport"_s)) << line.toStdString();
    EXPECT_FALSE(line.contains(u"abc.def"_s));
}

TEST_F(TesselLoggerTest, anExplicitSourceIsShownByItsFileName)
{
    const TesselLogger logger(u"t"_s, TesselLogger::defaultSubsystem(), sharedStore());
    // The folder part of the path is cut off, while the function name is shown as given.
    logger.log(LogLevel::warning, u"m"_s, {"TesselTransport/TesselClient.cpp", "init(from:)", 12});
    EXPECT_EQ(TesselLogger::recentEntries(1).first().message, u"[TesselClient.cpp:12] init(from:) \u2192 m"_s);
}

TEST_F(TesselLoggerTest, echoesInTheStoredLayout)
{
    const TesselLogger logger(u"t"_s, TesselLogger::defaultSubsystem(), sharedStore());
    TesselLogger::setEchoesToConsole(true);
    testing::internal::CaptureStdout();
    logger.warning(u"echoed"_s);
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    // The echo is a static switch, so it goes off again before later tests log.
    TesselLogger::setEchoesToConsole(false);
    const QRegularExpression shape(u"^\\[WARNING\\] \\[tessel\\.t\\] \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{6}\\+0000 \\[.*\u2192 echoed\n$"_s);
    EXPECT_TRUE(shape.match(QString::fromStdString(out)).hasMatch()) << out;
}

TEST_F(TesselLoggerTest, linesReachTheSystemLogAtTheTypeOfTheirLevel)
{
    const QByteArray path = QFile::encodeName(folder.filePath(u"log"_s));
    // Listens on a path in the temporary folder, so the lines sent there can be read back by the
    // test.
    const systemlogtest::LogDaemon daemon(path);
    platform::SystemLogSender sender({path, 1024 * 1024, 1h});
    platform::SystemLog::setSenderForTesting(&sender);
    const TesselLogger logger(u"t"_s, u"com.halvo.Test"_s, sharedStore());
    // Warnings and errors share one system priority; the other levels have their own.
    const struct
    {
        LogLevel level;
        int priority;
    } rows[] = {{LogLevel::debug, LOG_DEBUG}, {LogLevel::info, LOG_INFO}, {LogLevel::notice, LOG_NOTICE},
                {LogLevel::warning, LOG_ERR}, {LogLevel::error, LOG_ERR}};
    for (const auto &row : rows)
        logger.log(row.level, u"m"_s, {"Module/File.cpp", "f", 1});
    // Done before the assertion below, which leaves the function on failure: the static pointer
    // would otherwise still refer to the local sender after its destruction.
    platform::SystemLog::setSenderForTesting(nullptr);
    ASSERT_TRUE(sender.flush());

    const QList<QByteArray> messages = daemon.received();
    // Has to be an assertion, because the loop indexes messages by row.
    ASSERT_EQ(messages.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(systemlogtest::bodyOf(messages[qsizetype(i)], LOG_USER | rows[i].priority),
                  "[com.halvo.Test tessel.t] [File.cpp:1] f \xe2\x86\x92 m")
            << tessel::rawValue(rows[i].level).toStdString();
    }
}

TEST(Durations, wholeSecondsForLogs)
{
    // Log texts cut the fraction off instead of rounding: 2900 ms is 2s, not 3s, and 400 ms is 0s.
    // durationSeconds() keeps it.
    EXPECT_EQ(tessel::durationLogText(2900ms), u"2s"_s);
    EXPECT_EQ(tessel::durationLogText(400ms), u"0s"_s);
    EXPECT_DOUBLE_EQ(tessel::durationSeconds(2500ms), 2.5);
}
