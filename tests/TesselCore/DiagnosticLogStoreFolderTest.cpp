/*
 * Tests what the log store does when its folder, a copy's destination or a migration's source is a
 * link or belongs to someone else. The tests arrange the folders first, then run the store and
 * compare its reported issue with the names and modes left on disk. The rule behind them is that
 * the store works in the folder it opened itself and leaves the target of a link unchanged.
 */
#include "LogStoreFixture.h"

#include "TesselCore/DomainError.h"

#include <QtCore/qdir.h>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono;
using tessel::DomainError;
using tessel::LogLevel;

namespace {

const QString linkRefused = u"Could not save or read diagnostic logs: FileErrorDomain (514)."_s;

} // namespace

// Another folder, with a file whose name the store would take for one of its own.
class LogFolderTest : public LogStoreTest
{
protected:
    void SetUp() override
    {
        // The mode is set to 0755 afterwards so that it does not depend on the umask. The store
        // gives its own folder 0700, so a change made through a link would show.
        folder.write(u"Other/notes-2026-12-14.log"_s, "not the store's");
        ::chmod(QFile::encodeName(otherFolder()).constData(), 0755);
    }

    QString otherFolder() const { return folder.filePath(u"Other"_s); }
    QStringList otherFiles() const { return QDir(otherFolder()).entryList(QDir::Files); }
};

TEST_F(LogFolderTest, aLinkInPlaceOfTheFolderIsRefusedAndWhatItPointsToLeftAlone)
{
    ASSERT_TRUE(QFile::link(otherFolder(), logFolder()));
    auto store = makeStore();
    store->setEnabled(true);
    store->start();
    store->write(LogLevel::info, u"tessel.t"_s, u"line"_s);

    const auto status = awaited(store->status());
    EXPECT_EQ(status.issue, linkRefused);
    // The other folder holds one file with a fitting name, so a count of 1 would mean that the
    // link was followed. Deleting and copying must throw here instead of passing as if the folder
    // were empty.
    EXPECT_EQ(status.fileCount, 0);
    EXPECT_THROW(awaited(store->deleteAllLogs()), DomainError);
    EXPECT_THROW(awaited(store->copyLogFiles(folder.filePath(u"copy"_s), std::nullopt, at(2026y / December / 15))), DomainError);

    EXPECT_EQ(otherFiles(), QStringList{u"notes-2026-12-14.log"_s});
    EXPECT_EQ(modeOf(otherFolder()), 0755u);
}

TEST_F(LogFolderTest, aFolderSwappedForALinkLaterKeepsEveryFileOperationInTheFolderThatWasOpened)
{
    auto store = makeStore();
    store->setEnabled(true);
    store->start();
    store->write(LogLevel::info, u"tessel.t"_s, u"first day"_s);
    // Brings the first day's file to disk before the folder is renamed.
    store->flush();

    const QString moved = folder.filePath(u"Moved"_s);
    ASSERT_TRUE(QDir().rename(logFolder(), moved));
    ASSERT_TRUE(QFile::link(otherFolder(), logFolder()));
    // The next day's file is opened after the swap.
    setNow(at(2026y / December / 16, 9h));
    store->write(LogLevel::info, u"tessel.t"_s, u"second day"_s);
    store->flush();

    // The path now leads to the other folder, yet the file of 16 December appears in the renamed
    // one: the store keeps to the folder it opened and does not look up the path again.
    EXPECT_EQ(QDir(moved).entryList(QDir::Files), (QStringList{u"tessel-2026-12-15.log"_s, u"tessel-2026-12-16.log"_s}));
    awaited(store->deleteAllLogs());
    EXPECT_TRUE(QDir(moved).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(otherFiles(), QStringList{u"notes-2026-12-14.log"_s});
}

TEST_F(LogStoreTest, startingMakesAnExistingFolderPrivate)
{
    QDir().mkpath(logFolder());
    ::chmod(QFile::encodeName(logFolder()).constData(), 0755);
    auto store = makeStore();
    store->start();
    EXPECT_EQ(modeOf(logFolder()), 0700u);
    EXPECT_EQ(awaited(store->status()).issue, std::nullopt);
}

TEST_F(LogStoreTest, aFolderOfAnotherUserIsRefused)
{
    QDir().mkpath(logFolder());
    ::chmod(QFile::encodeName(logFolder()).constData(), 0755);
    // Only a privileged process may give a folder away, so in an ordinary run the test is skipped
    // here.
    if (::chown(QFile::encodeName(logFolder()).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "handing a folder to another user needs privileges";
    auto store = makeStore();
    store->setEnabled(true);
    store->start();
    store->write(LogLevel::info, u"tessel.t"_s, u"line"_s);

    EXPECT_EQ(awaited(store->status()).issue, u"Could not save or read diagnostic logs: FileErrorDomain (513)."_s);
    EXPECT_TRUE(QDir(logFolder()).entryList(QDir::Files).isEmpty());
    // The mode is still 0755, so the owner is checked before the folder would be made private.
    EXPECT_EQ(modeOf(logFolder()), 0755u);
}

TEST_F(LogFolderTest, copiesAndMigrationsDoNotGoThroughALink)
{
    // Falls within the range of the copy below, so there is a file that could end up behind the
    // link.
    folder.write(u"Logs/tessel-2026-12-14.log"_s, "x");
    auto store = makeStore();
    const QString destination = folder.filePath(u"copy"_s);
    ASSERT_TRUE(QFile::link(otherFolder(), destination));
    EXPECT_THROW(awaited(store->copyLogFiles(destination, std::nullopt, at(2026y / December / 15))), DomainError);

    const QString oldFolder = folder.filePath(u"Old"_s);
    ASSERT_TRUE(QFile::link(otherFolder(), oldFolder));
    // The prefix notes fits the file in the other folder, which would be moved if the link were
    // followed. Unlike a link in place of the log folder, a linked source is passed over without
    // an issue.
    store->start(tessel::DiagnosticLogMigration{oldFolder, u"notes"_s, u"old.enabled"_s, u"old.enabledAt"_s});

    EXPECT_EQ(awaited(store->status()).issue, std::nullopt);
    EXPECT_EQ(otherFiles(), QStringList{u"notes-2026-12-14.log"_s});
}
