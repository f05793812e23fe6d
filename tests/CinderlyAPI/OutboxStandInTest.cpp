#include "OutboxFixture.h"
#include "Support/RowName.h"

#include "CinderlyAPI/Outbox/FileJournalOutboxStore.h"
#include "CinderlyAPI/Outbox/FileMarkOutboxStore.h"
#include "CinderlyAPI/Outbox/JournalOutbox.h"
#include "CinderlyAPI/Outbox/MarkOutbox.h"

#include "TestSupport/RunTask.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using cinderly::api::FileJournalOutboxStore;
using cinderly::api::FileMarkOutboxStore;
using cinderly::api::IdempotencyKey;
using cinderly::api::JournalOutbox;
using cinderly::api::MarkOutbox;
using cinderly::api::PendingEntry;

namespace {

enum class Outbox { marks, journal };
enum class StandIn { folder, file, pipe, link };
enum class Place { queue, lock, outboxFolder };

// Something another program, a restore or a careless hand left where one of the outbox's files,
// or its folder, should be.
struct StandInCase
{
    const char *name;
    Outbox outbox;
    StandIn standIn;
    Place place;
};

class OutboxStandInTest : public apitest::OutboxTest, public ::testing::WithParamInterface<StandInCase>
{
protected:
    bool marks() const { return GetParam().outbox == Outbox::marks; }
    QString queuePath() const
    {
        return container.filePath(marks() ? u"MarkOutbox/queue.json"_s : u"JournalOutbox/queue.json"_s);
    }
    QString lockPath() const
    {
        return marks() ? queuePath() + u".lock"_s : container.filePath(u"JournalOutbox.lock"_s);
    }
    QString outboxFolder() const { return QFileInfo(queuePath()).path(); }
    QString standInPath() const
    {
        switch (GetParam().place) {
        case Place::queue:
            return queuePath();
        case Place::lock:
            return lockPath();
        case Place::outboxFolder:
            break;
        }
        return outboxFolder();
    }

    // Puts the case's stand-in in place; what it holds is looked for afterwards.
    void placeStandIn()
    {
        const QString path = standInPath();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        switch (GetParam().standIn) {
        case StandIn::folder:
            ASSERT_TRUE(QDir().mkpath(path));
            container.write(QDir(container.path()).relativeFilePath(path) + u"/kept.txt"_s, "kept");
            break;
        case StandIn::file:
            container.write(QDir(container.path()).relativeFilePath(path), "kept");
            break;
        case StandIn::pipe:
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
        case StandIn::link:
            ASSERT_TRUE(QFile::link(container.write(u"elsewhere.json"_s, "[\"elsewhere\"]"), path));
            break;
        }
    }

    // What stood there, wherever it was moved: unchanged, and a regular file in its place now.
    void expectKeptBeside(const QString &aside) const
    {
        EXPECT_EQ(QFileInfo(aside).absolutePath(), QFileInfo(standInPath()).absolutePath());
        EXPECT_NE(aside, standInPath());
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(aside).constData(), &info), 0) << aside.toStdString();
        switch (GetParam().standIn) {
        case StandIn::folder:
            EXPECT_TRUE(S_ISDIR(info.st_mode));
            EXPECT_EQ(container.read(QDir(container.path()).relativeFilePath(aside) + u"/kept.txt"_s), QByteArray("kept"));
            break;
        case StandIn::file:
            EXPECT_TRUE(S_ISREG(info.st_mode));
            EXPECT_EQ(container.read(QDir(container.path()).relativeFilePath(aside)), QByteArray("kept"));
            break;
        case StandIn::pipe:
            EXPECT_TRUE(S_ISFIFO(info.st_mode));
            break;
        case StandIn::link:
            EXPECT_TRUE(S_ISLNK(info.st_mode));
            EXPECT_EQ(QFileInfo(aside).symLinkTarget(), container.filePath(u"elsewhere.json"_s));
            EXPECT_EQ(container.read(u"elsewhere.json"_s), QByteArray("[\"elsewhere\"]"));
            break;
        }
        if (GetParam().place == Place::lock) {
            EXPECT_TRUE(QFileInfo(lockPath()).isFile() && !QFileInfo(lockPath()).isSymLink());
        }
        if (GetParam().place == Place::outboxFolder) {
            EXPECT_TRUE(QFileInfo(outboxFolder()).isDir() && !QFileInfo(outboxFolder()).isSymLink());
        }
    }

    // What was set aside in the outbox folder's place: "<folder>.unreadable-<time>".
    QStringList foldersSetAside() const
    {
        const QFileInfo place(outboxFolder());
        return QDir(place.absolutePath())
            .entryList({place.fileName() + u".unreadable-*"_s}, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // The lock files set aside beside the lock.
    QStringList lockFilesSetAside() const
    {
        const QFileInfo lock(lockPath());
        return QDir(lock.absolutePath())
            .entryList({lock.completeBaseName() + u".unreadable-*.lock"_s},
                       QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

// Nothing in the place of the queue, its lock or the outbox's folder may turn every later note away
// for good (a file, pipe or link as the folder once failed each with ENOTDIR or ELOOP), and whatever
// stood there is kept beside it rather than destroyed.
TEST_P(OutboxStandInTest, isSetAsideAndTheNextOneIsKept)
{
    placeStandIn();
    std::optional<QString> queueAside;
    if (marks()) {
        MarkOutbox outbox(outboxClient(), std::make_shared<FileMarkOutboxStore>(queuePath()));
        EXPECT_FALSE(outbox.isUnreadable());
        queueAside = outbox.takeSetAsideQueue();
        EXPECT_FALSE(outbox.takeSetAsideQueue()) << "told once";
        goOffline();
        const MarkOutbox::Outcome outcome = testsupport::runTask(outbox.enqueue(
            u"cook-1"_s, cinderly::models::CreateMarkRequest::madeOnDevice(
                             cinderly::models::MarkKind(u"wrapped"_s), u"Wrapped"_s, std::nullopt,
                             cinderly::models::Timestamp{1'700'000'000'000})));
        EXPECT_TRUE(std::holds_alternative<cinderly::api::markoutcome::Queued>(outcome));
        EXPECT_EQ(FileMarkOutboxStore(queuePath()).load().size(), 1u);
    } else {
        JournalOutbox outbox(outboxClient(), std::make_shared<FileJournalOutboxStore>(container.filePath(u"JournalOutbox"_s)));
        EXPECT_FALSE(outbox.isUnreadable());
        queueAside = outbox.takeSetAsideQueue();
        EXPECT_FALSE(outbox.takeSetAsideQueue()) << "told once";
        const PendingEntry stored = outbox.storeEntry(
            PendingEntry{*IdempotencyKey::fromRawValue(u"key-note-0001"_s), u"smoke-1"_s,
                         cinderly::models::CreateSmokeEntryRequest(u"Bark set"_s, std::nullopt, cinderly::models::Timestamp{10},
                                                                   cinderly::models::Timestamp{10}),
                         {}, std::nullopt, cinderly::models::Timestamp{20}, std::nullopt},
            {});
        EXPECT_TRUE(outbox.save());
        EXPECT_EQ(FileJournalOutboxStore(container.filePath(u"JournalOutbox"_s)).load(), std::vector<PendingEntry>{stored});
    }

    if (GetParam().place == Place::queue) {
        ASSERT_TRUE(queueAside);
        EXPECT_TRUE(QFileInfo(*queueAside).fileName().startsWith(u"queue.unreadable-"_s)) << queueAside->toStdString();
        expectKeptBeside(*queueAside);
        EXPECT_TRUE(lockFilesSetAside().isEmpty());
    } else {
        // Kept beside the lock or the folder, and said in a log line only.
        EXPECT_FALSE(queueAside);
        const QStringList aside = GetParam().place == Place::lock ? lockFilesSetAside() : foldersSetAside();
        ASSERT_EQ(aside.size(), 1) << aside.join(u' ').toStdString();
        expectKeptBeside(QFileInfo(standInPath()).absolutePath() + u'/' + aside.first());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, OutboxStandInTest,
    ::testing::Values(StandInCase{"marks: folder as queue", Outbox::marks, StandIn::folder, Place::queue},
                      StandInCase{"marks: pipe as queue", Outbox::marks, StandIn::pipe, Place::queue},
                      StandInCase{"marks: link as queue", Outbox::marks, StandIn::link, Place::queue},
                      StandInCase{"marks: folder as lock", Outbox::marks, StandIn::folder, Place::lock},
                      StandInCase{"marks: file as outbox folder", Outbox::marks, StandIn::file, Place::outboxFolder},
                      StandInCase{"marks: pipe as outbox folder", Outbox::marks, StandIn::pipe, Place::outboxFolder},
                      StandInCase{"marks: link as outbox folder", Outbox::marks, StandIn::link, Place::outboxFolder},
                      StandInCase{"journal: folder as queue", Outbox::journal, StandIn::folder, Place::queue},
                      StandInCase{"journal: pipe as queue", Outbox::journal, StandIn::pipe, Place::queue},
                      StandInCase{"journal: link as queue", Outbox::journal, StandIn::link, Place::queue},
                      StandInCase{"journal: folder as lock", Outbox::journal, StandIn::folder, Place::lock},
                      StandInCase{"journal: file as outbox folder", Outbox::journal, StandIn::file, Place::outboxFolder},
                      StandInCase{"journal: pipe as outbox folder", Outbox::journal, StandIn::pipe, Place::outboxFolder},
                      StandInCase{"journal: link as outbox folder", Outbox::journal, StandIn::link, Place::outboxFolder}),
    [](const auto &info) { return apitest::rowName(info.param.name); });

} // namespace
