/*
 * Checks which records the log store accepts, what bytes and file modes reach the day files, when
 * maintenance closes or deletes a file, and how queued bytes are capped. Writes go through a
 * queue, so the tests flush or await a status before they read a file or a count. Time comes from
 * the fixture's clock, which starts at 10:00 UTC on 15 December 2026; the expected file names
 * follow from that date or from a later setNow.
 */
#include "LogStoreFixture.h"

#include "TesselCore/ReferenceDate.h"
#include "TesselCore/TesselDefaults.h"

#include <QtCore/qdir.h>

#include <future>
#include <thread>

using namespace Qt::StringLiterals;
using namespace std::chrono;
using tessel::DiagnosticLogStore;
using tessel::LogLevel;
using tessel::TesselDefaults;

TEST_F(LogStoreTest, acceptsRecordsOnlyWhileStartedAndEnabled)
{
    auto store = makeStore();
    store->setEnabled(true);
    // Each of the three writes lacks one condition: this one is enabled but not started, the next
    // started but switched off, the last enabled but stopped.
    store->write(LogLevel::info, u"tessel.t"_s, u"before start"_s);
    store->start();
    store->setEnabled(false);
    store->write(LogLevel::info, u"tessel.t"_s, u"while off"_s);
    store->setEnabled(true);
    store->stop();
    store->write(LogLevel::info, u"tessel.t"_s, u"after stop"_s);

    const auto status = awaited(store->status());
    EXPECT_EQ(status.fileCount, 0);
    EXPECT_EQ(status.issue, std::nullopt);
}

TEST_F(LogStoreTest, writesOneLinePerRecordToThePrivateDayFile)
{
    setNow(at(2026y / December / 15, 10h + 30min + 5s + 250us));
    auto store = makeStore();
    store->setEnabled(true);
    store->start();
    store->write(LogLevel::notice, u"tessel.transport"_s, u"first\nsecond"_s);
    store->write(LogLevel::error, u"tessel.account"_s, u"caf\u00e9"_s);
    store->flush();

    // The clock's 250 microseconds appear as .000250. The line break inside the first message is
    // kept as it is, so that record covers two lines of the file.
    EXPECT_EQ(readLog(u"tessel-2026-12-15.log"_s),
              "[NOTICE] [tessel.transport] 2026-12-15 10:30:05.000250+0000 first\nsecond\n"
              "[ERROR] [tessel.account] 2026-12-15 10:30:05.000250+0000 caf\xc3\xa9\n");
    EXPECT_EQ(modeOf(logFolder()), 0700u);
    EXPECT_EQ(modeOf(logFolder() + u"/tessel-2026-12-15.log"_s), 0600u);
    EXPECT_EQ(store->logFiles(), QStringList{logFolder() + u"/tessel-2026-12-15.log"_s});
}

TEST_F(LogStoreTest, keepsTheFirst65536ScalarsOfAMessage)
{
    auto store = makeStore();
    store->setEnabled(true);
    store->start();
    // Two-byte characters, so a byte-count cut would keep too few.
    store->write(LogLevel::info, u"tessel.t"_s, QString(70000, u'\u00e9'));
    store->flush();

    const QByteArray line = readLog(u"tessel-2026-12-15.log"_s);
    // Skips the five characters of the offset and the space after it; chopped(1) then drops the
    // closing newline. The kept message is 65,536 characters of two bytes, or 131,072 bytes.
    const qsizetype prefix = line.indexOf("+0000 ") + 6;
    EXPECT_EQ(QString::fromUtf8(line.mid(prefix).chopped(1)), QString(65536, u'\u00e9'));
}

TEST_F(LogStoreTest, recordsAroundMidnightGoToTheirOwnDays)
{
    setNow(at(2026y / December / 15, 23h + 59min + 59s + 900ms));
    auto store = makeStore();
    store->setEnabled(true);
    store->start();
    store->write(LogLevel::info, u"tessel.t"_s, u"late"_s);
    // The clock moves on before the flush, so the first line must be filed by the time of its
    // write call, not by the time the writer gets to it.
    setNow(at(2026y / December / 16, 100ms));
    store->write(LogLevel::info, u"tessel.t"_s, u"early"_s);
    store->flush();

    EXPECT_TRUE(readLog(u"tessel-2026-12-15.log"_s).endsWith(" late\n"));
    EXPECT_TRUE(readLog(u"tessel-2026-12-16.log"_s).endsWith(" early\n"));
}

namespace {

bool isOpenByThisProcess(const QString &path)
{
    // Each entry in /proc/self/fd is a link to what the descriptor has open. Resolving the path
    // first lets the two compare as text even when the temporary folder is reached through a link.
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo &fd : QDir(u"/proc/self/fd"_s).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget() == target)
            return true;
    }
    return false;
}

} // namespace

TEST_F(LogStoreTest, theFirstMaintenanceAfterMidnightClosesTheDaysFile)
{
    auto store = makeStore();
    store->setEnabled(true);
    store->start();
    store->write(LogLevel::info, u"tessel.t"_s, u"line"_s);
    store->flush();
    const QString file = logFolder() + u"/tessel-2026-12-15.log"_s;
    ASSERT_TRUE(isOpenByThisProcess(file));

    // Maintenance on the same day must leave the file open; only the run one second past midnight
    // may close it.
    store->runMaintenance();
    EXPECT_TRUE(isOpenByThisProcess(file));
    setNow(at(2026y / December / 16, 1s));
    store->runMaintenance();
    EXPECT_FALSE(isOpenByThisProcess(file));
}

TEST_F(LogStoreTest, linesBeyondThePendingCapAreCountedNotQueued)
{
    auto store = makeStore();
    store->setEnabled(true);
    store->start();

    // Hold the writer so that nothing drains while the cap is reached.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    store->enqueueForTesting([released] { released.wait(); });

    const QString category = u"tessel.t"_s;
    // What a line costs besides its message: 18 bytes of level and category, 31 of timestamp, and
    // 2 for the space after it and the newline, 51 in all. A full message therefore takes 60,051
    // bytes.
    const qsizetype overhead = QByteArray("[INFO] [tessel.t] ").size() + 31 + 2;
    const QString fullMessage(60000, u'x');
    qint64 pending = 0;
    // Stop while the room left fits in one message below its scalar limit.
    while (DiagnosticLogStore::pendingByteLimit - pending > 65000) {
        store->write(LogLevel::info, category, fullMessage);
        pending += 60000 + overhead;
    }
    // The loop ends with at most 65,000 bytes left, and its last step began with more than that,
    // so at least 4,950 remain: enough for the filler lengths below to stay positive.
    const qint64 room = DiagnosticLogStore::pendingByteLimit - pending;
    // With its four-letter tag and the overhead this line needs room + 1 bytes and is refused. The
    // next needs exactly room and fits, which shows that a refused line uses up nothing. The third
    // then finds no space at all.
    store->write(LogLevel::info, category, u"OVER"_s + QString(room - overhead + 1 - 4, u'o'));
    store->write(LogLevel::info, category, u"EXACT"_s + QString(room - overhead - 5, u'e'));
    store->write(LogLevel::info, category, u"FULL"_s);
    release.set_value();

    const auto status = awaited(store->status());
    EXPECT_EQ(status.issue, u"Some log entries were skipped because disk writes could not keep up."_s);
    const QByteArray contents = readLog(u"tessel-2026-12-15.log"_s);
    // The file is as long as the cap to the byte, so the store's count of pending bytes agrees
    // with what it writes.
    EXPECT_EQ(contents.size(), DiagnosticLogStore::pendingByteLimit);
    EXPECT_TRUE(contents.contains("+0000 EXACT"));
    EXPECT_FALSE(contents.contains("+0000 OVER"));
    EXPECT_FALSE(contents.contains("+0000 FULL"));

    // Deleting the logs also clears the issue, and the drained queue takes lines again.
    awaited(store->deleteAllLogs());
    EXPECT_EQ(awaited(store->status()).issue, std::nullopt);
    store->write(LogLevel::info, category, u"again"_s);
    EXPECT_EQ(awaited(store->status()).fileCount, 1);
}

TEST_F(LogStoreTest, turningLoggingOnAndOffKeepsTheFlagAndItsTime)
{
    const auto first = at(2026y / December / 15, 10h);
    setNow(first);
    auto store = makeStore();
    store->start();
    store->setEnabled(true);
    setNow(first + 1h);
    // Switching on what is already on must not move the time, so the first one is still expected
    // an hour later.
    store->setEnabled(true);
    EXPECT_EQ(store->enabledAt(), first);
    EXPECT_EQ(defaults->doubleValue(TesselDefaults::diagnosticLoggingEnabledAt()), tessel::secondsSinceReferenceDate(first));

    store->write(LogLevel::info, u"tessel.t"_s, u"kept"_s);
    store->setEnabled(false);
    EXPECT_EQ(defaults->boolValue(TesselDefaults::diagnosticLoggingEnabled()), false);
    EXPECT_FALSE(defaults->contains(TesselDefaults::diagnosticLoggingEnabledAt()));
    EXPECT_EQ(store->enabledAt(), std::nullopt);
    const auto status = awaited(store->status());
    EXPECT_FALSE(status.isEnabled);
    EXPECT_EQ(status.fileCount, 1);

    // A new store reads the flag and time back.
    store->setEnabled(true);
    auto reopened = makeStore();
    EXPECT_TRUE(reopened->isEnabled());
    // The defaults hold the time as a double of seconds, which need not carry the clock's full
    // resolution, so both sides are cut to milliseconds.
    EXPECT_EQ(floor<milliseconds>(*reopened->enabledAt()), floor<milliseconds>(first + 1h));
}

TEST_F(LogStoreTest, concurrentWritersLoseNoLineAndKeepTheirOwnOrder)
{
    auto store = makeStore();
    store->setEnabled(true);
    store->start();
    constexpr int threads = 4;
    constexpr int lines = 2000;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < lines; ++i)
                store->write(LogLevel::info, u"tessel.t"_s, u"w%1 %2"_s.arg(t).arg(i));
        });
    }
    for (auto &writer : writers)
        writer.join();
    // Flushing only after the joins ensures that every line has been handed over by then.
    store->flush();

    const QList<QByteArray> stored = readLog(u"tessel-2026-12-15.log"_s).split('\n');
    // Splitting after the final newline leaves one empty piece at the end: 4 × 2,000 + 1 = 8,001.
    ASSERT_EQ(stored.size(), threads * lines + 1);
    // The number expected next from each writer. Lines of different writers may mix in any order,
    // but each writer's own must count up without a gap.
    int next[threads] = {};
    for (qsizetype i = 0; i < stored.size() - 1; ++i) {
        const QList<QByteArray> words = stored[i].split(' ');
        ASSERT_EQ(words.size(), 6) << stored[i].constData();
        const int t = words[4].mid(1).toInt();
        EXPECT_EQ(words[5].toInt(), next[t]++);
    }
}

TEST_F(LogStoreTest, maintenanceRunsOnItsOwnTimer)
{
    // Logging is never switched on here: a store that is merely started already removes the old
    // file, dated 348 days before the clock's day.
    auto store = makeStore(0);
    store->start();
    const QString old = folder.write(u"Logs/tessel-2026-01-01.log"_s, "old\n");
    // The interval is raised to 10 ms; a real timer has no test clock to advance.
    for (int i = 0; i < 500 && QFile::exists(old); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(QFile::exists(old));
}
