/*
 * Tests how the log store treats files on disk: which names it lists, prunes, copies, deletes and
 * takes over from an older folder. The tests put files in the Logs folder first, then make a store
 * and look at both its answers and the folder itself. The store's calls that return a task are run
 * to their end with awaited before the folder is checked.
 */
#include "LogStoreFixture.h"

#include "TesselCore/DomainError.h"
#include "TesselCore/TesselDefaults.h"

#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>

using namespace Qt::StringLiterals;
using namespace std::chrono;
using tessel::LogLevel;
using tessel::TesselDefaults;

namespace {

QStringList namesOf(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names.append(QFileInfo(path).fileName());
    return names;
}

} // namespace

TEST_F(LogStoreTest, listsRecognisedFilesAndPrunesThoseOlderThan30Days)
{
    // The store's day is 15 December 2026, so 30 days back is 15 November: that file stays and the
    // one of 14 November goes. A date at the end of the name, with or without a number after it,
    // makes a file recognised whatever its prefix; notes.txt and the .bak file do not qualify.
    for (const QString &name : {u"tessel-2026-11-14.log"_s, u"tessel-2026-11-15.log"_s, u"other-2026-12-01.log"_s,
                                u"tessel-2026-12-01-0001.log"_s, u"notes.txt"_s, u"tessel-2026-12-01.log.bak"_s})
        folder.write(u"Logs/"_s + name, "12345");
    // A folder and links with fitting names must not be listed. The link dated January is old
    // enough to be pruned, yet it has to be left in place.
    QDir(logFolder()).mkdir(u"dir-2026-12-02.log"_s);
    QFile::link(logFolder() + u"/notes.txt"_s, logFolder() + u"/link-2026-12-03.log"_s);
    QFile::link(logFolder() + u"/notes.txt"_s, logFolder() + u"/link-2026-01-01.log"_s);

    auto store = makeStore();
    store->start();

    // The order follows the dates, not the names: tessel of 15 November comes before other of 1
    // December.
    EXPECT_EQ(namesOf(store->logFiles()), (QStringList{u"tessel-2026-11-15.log"_s, u"other-2026-12-01.log"_s,
                                                       u"tessel-2026-12-01-0001.log"_s}));
    EXPECT_TRUE(QFileInfo(logFolder() + u"/link-2026-01-01.log"_s).isSymLink());
    const auto status = awaited(store->status());
    EXPECT_EQ(status.fileCount, 3);
    // Three files of five bytes each; the files that are not listed add nothing.
    EXPECT_EQ(status.byteCount, 15);
}

TEST_F(LogStoreTest, aLinkAtTodaysPathIsRefusedAndReported)
{
    const QString victim = folder.write(u"victim.txt"_s, "untouched");
    QDir().mkpath(logFolder());
    // The link has the name the store will open for today's first line, so a store that followed
    // it would write into victim.txt.
    QFile::link(victim, logFolder() + u"/tessel-2026-12-15.log"_s);

    auto store = makeStore();
    store->setEnabled(true);
    store->start();
    store->write(LogLevel::info, u"tessel.t"_s, u"line"_s);

    EXPECT_EQ(awaited(store->status()).issue, u"Could not save or read diagnostic logs: FileErrorDomain (514)."_s);
    EXPECT_EQ(folder.read(u"victim.txt"_s), "untouched");
}

TEST_F(LogStoreTest, copiesTheFilesOfARangeWithADaysSlack)
{
    // Writes seven files, for 8 to 14 December; arg pads the day to two digits, so 8 becomes 08.
    for (int day = 8; day <= 14; ++day)
        folder.write(u"Logs/tessel-2026-12-%1.log"_s.arg(day, 2, 10, QChar(u'0')), "x");
    auto store = makeStore();
    store->start();

    const QString destination = folder.filePath(u"copy/range"_s);
    // The range runs from 10 to 12 December and one day is added at both ends, which gives the
    // five files of 9 to 13 December.
    const QStringList copies = awaited(store->copyLogFiles(destination, at(2026y / December / 10, 8h), at(2026y / December / 12, 8h)));
    EXPECT_EQ(namesOf(copies), (QStringList{u"tessel-2026-12-09.log"_s, u"tessel-2026-12-10.log"_s, u"tessel-2026-12-11.log"_s,
                                            u"tessel-2026-12-12.log"_s, u"tessel-2026-12-13.log"_s}));
    EXPECT_EQ(modeOf(destination), 0700u);

    // Without a start the range is open towards the past: 8 to 13 December, six files.
    const QStringList fromStart = awaited(store->copyLogFiles(folder.filePath(u"copy/all"_s), std::nullopt, at(2026y / December / 12, 8h)));
    EXPECT_EQ(fromStart.size(), 6);

    // A copy never replaces a file already at the destination.
    EXPECT_THROW(awaited(store->copyLogFiles(destination, std::nullopt, at(2026y / December / 12))), tessel::DomainError);
}

TEST_F(LogStoreTest, aStoreThatNeverStartedStillReportsCopiesAndDeletes)
{
    auto store = makeStore();
    EXPECT_EQ(awaited(store->status()).fileCount, 0);
    EXPECT_TRUE(awaited(store->copyLogFiles(folder.filePath(u"copy"_s), std::nullopt, at(2026y / December / 15))).isEmpty());

    // Written after the store was made and first asked, so the count of 1 shows that status looks
    // at the folder anew.
    folder.write(u"Logs/tessel-2026-12-14.log"_s, "x");
    EXPECT_EQ(awaited(store->status()).fileCount, 1);
    awaited(store->deleteAllLogs());
    EXPECT_EQ(awaited(store->status()).fileCount, 0);
}

TEST_F(LogStoreTest, migrationTakesOverOldFilesAndTheFlag)
{
    // The three old files cover the three cases: the first has a twin with the same contents and
    // is simply dropped, the second meets a file with other contents and must be kept under a new
    // name, and the third has no counterpart and is moved as it is. The unrelated file lacks the
    // prefix old and stays.
    folder.write(u"Old/old-2026-12-01.log"_s, "same");
    folder.write(u"Old/old-2026-12-02.log"_s, "old text");
    folder.write(u"Old/old-2026-12-03.log"_s, "moved");
    folder.write(u"Old/unrelated-2026-12-03.log"_s, "stays");
    folder.write(u"Logs/old-2026-12-01.log"_s, "same");
    folder.write(u"Logs/old-2026-12-02.log"_s, "new text");
    EXPECT_TRUE(defaults->setBool(u"old.enabled"_s, true));
    EXPECT_TRUE(defaults->setDouble(u"old.enabledAt"_s, 1000));

    auto store = makeStore();
    store->start(tessel::DiagnosticLogMigration{folder.filePath(u"Old"_s), u"old"_s, u"old.enabled"_s, u"old.enabledAt"_s});

    EXPECT_EQ(QDir(folder.filePath(u"Old"_s)).entryList(QDir::Files), QStringList{u"unrelated-2026-12-03.log"_s});
    EXPECT_EQ(readLog(u"old-2026-12-03.log"_s), "moved");
    EXPECT_EQ(readLog(u"old-2026-12-02.log"_s), "new text");
    const QStringList legacy = QDir(logFolder()).entryList({u"legacy-*-2026-12-02.log"_s});
    // Stops the test if there is no match, because first() needs a list that is not empty.
    ASSERT_EQ(legacy.size(), 1);
    EXPECT_EQ(legacy.first().size(), QStringLiteral("legacy-").size() + 36 + QStringLiteral("-2026-12-02.log").size());
    EXPECT_EQ(readLog(legacy.first()), "old text");

    // Nothing here calls setEnabled, so the flag and its time can only come from the old keys.
    // Those keys are kept.
    EXPECT_TRUE(store->isEnabled());
    EXPECT_EQ(defaults->doubleValue(TesselDefaults::diagnosticLoggingEnabledAt()), 1000);
    EXPECT_TRUE(defaults->boolValue(u"old.enabled"_s).has_value());
}

TEST_F(LogStoreTest, aFirstStartWhoseMigrationFailsLeavesTheStoreStopped)
{
    folder.write(u"Old/old-2026-12-05.log"_s, "x");
    // A folder takes the name that the old file would get, so the file cannot be moved there and
    // the migration fails.
    QDir().mkpath(logFolder() + u"/old-2026-12-05.log"_s);
    auto store = makeStore();
    // Logging is switched on so that the dropped line below is due to the failed start and not to
    // a disabled store.
    store->setEnabled(true);
    store->start(tessel::DiagnosticLogMigration{folder.filePath(u"Old"_s), u"old"_s, u"old.enabled"_s, u"old.enabledAt"_s});

    store->write(LogLevel::info, u"tessel.t"_s, u"dropped"_s);
    const auto status = awaited(store->status());
    EXPECT_EQ(status.issue, u"Could not save or read diagnostic logs: FileErrorDomain (514)."_s);
    EXPECT_EQ(status.fileCount, 0);
}
