/*
 * Puts unexpected things where an outbox keeps its queue, its lock or its folder, and checks that
 * the outbox moves them aside unharmed and goes on working. The first fixture places a folder,
 * file, pipe or link before the outbox is built, lets the outbox store one item, and then looks
 * for the object under its new name. The second puts a symbolic link in front of a folder that
 * already holds a queued item, and the owner and mode of that folder decide whether the link is
 * followed or set aside. Both run against the mark and the journal outbox through paths derived
 * from the case. A fresh store reads the files back, so the results don't rest on an outbox's
 * memory.
 */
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
#include <unistd.h>

using namespace Qt::StringLiterals;
using cinderly::api::FileJournalOutboxStore;
using cinderly::api::FileMarkOutboxStore;
using cinderly::api::IdempotencyKey;
using cinderly::api::JournalOutbox;
using cinderly::api::MarkOutbox;
using cinderly::api::PendingEntry;

namespace {

// Selects the outbox under test; the path helpers of both fixtures depend on it.
enum class Outbox { marks, journal };
// The kind of object placed; pipe is a FIFO and link a symbolic link to an ordinary file.
enum class StandIn { folder, file, pipe, link };
// Which of the outbox's own paths the object takes up.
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

// Derives every path from the case, so the test body needs no branch per place. placeStandIn() has
// to run before an outbox is built, and expectKeptBeside() after it has stored something, because
// it also looks at what now stands in the old place.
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
        // The two locks lie at different levels: the marks' lock is MarkOutbox/queue.json.lock,
        // inside the outbox folder, while the journal's is JournalOutbox.lock, beside its folder.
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
            // Leaves the switch for the return below, which gives the function a result on every
            // path.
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
            // A file inside makes the folder one that a plain rmdir can't remove, and lets the
            // check afterwards tell the same folder from a new empty one.
            container.write(QDir(container.path()).relativeFilePath(path) + u"/kept.txt"_s, "kept");
            break;
        case StandIn::file:
            container.write(QDir(container.path()).relativeFilePath(path), "kept");
            break;
        case StandIn::pipe:
            // Opening a pipe for reading normally blocks until something opens it for writing, and
            // nothing here does, so code that simply opened the path could hang instead of
            // failing.
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
        case StandIn::link:
            // The link leads to an existing file with valid JSON, so it isn't a dangling link that
            // fails by itself; the distinct content shows later whether anything wrote through it.
            ASSERT_TRUE(QFile::link(container.write(u"elsewhere.json"_s, "[\"elsewhere\"]"), path));
            break;
        }
    }

    // What stood there, wherever it was moved: unchanged, and a regular file in its place now.
    void expectKeptBeside(const QString &aside) const
    {
        // Staying in the same folder is part of the rule, so that whoever looks at the old place
        // finds the object next to it.
        EXPECT_EQ(QFileInfo(aside).absolutePath(), QFileInfo(standInPath()).absolutePath());
        EXPECT_NE(aside, standInPath());
        struct stat info {};
        // lstat describes the link itself; stat would follow it and report the regular file behind
        // it, and the S_ISLNK check below could not hold.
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
            // Moving the link must leave its target alone, so the file it leads to is read under
            // its own name.
            EXPECT_EQ(container.read(u"elsewhere.json"_s), QByteArray("[\"elsewhere\"]"));
            break;
        }
        if (GetParam().place == Place::lock) {
            // isFile() follows links and is true for a link to a file, hence the second condition.
            // For a queue no such check is made here, since the test loads the new queue instead.
            EXPECT_TRUE(QFileInfo(lockPath()).isFile() && !QFileInfo(lockPath()).isSymLink());
        }
        if (GetParam().place == Place::outboxFolder) {
            // isDir() follows links too, so a link to a folder has to be ruled out separately.
            EXPECT_TRUE(QFileInfo(outboxFolder()).isDir() && !QFileInfo(outboxFolder()).isSymLink());
        }
    }

    // What was set aside in the outbox folder's place: "<folder>.unreadable-<time>".
    QStringList foldersSetAside() const
    {
        const QFileInfo place(outboxFolder());
        // QDir::System is needed for the pipe cases, since Qt leaves FIFOs out of a listing
        // without it.
        return QDir(place.absolutePath())
            .entryList({place.fileName() + u".unreadable-*"_s}, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // The lock files set aside beside the lock.
    QStringList lockFilesSetAside() const
    {
        // completeBaseName() drops only the last suffix, so queue.json.lock is looked for as
        // queue.json.unreadable-*.lock and JournalOutbox.lock as JournalOutbox.unreadable-*.lock.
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
        // Taken before anything is enqueued, so the path comes from starting up and not from a
        // later write.
        queueAside = outbox.takeSetAsideQueue();
        EXPECT_FALSE(outbox.takeSetAsideQueue()) << "told once";
        // Keeps the mark from being sent, so the cook id needs no counterpart on the double and
        // the expected outcome is Queued.
        goOffline();
        const MarkOutbox::Outcome outcome = testsupport::runTask(outbox.enqueue(
            u"cook-1"_s, cinderly::models::CreateMarkRequest::madeOnDevice(
                             cinderly::models::MarkKind(u"wrapped"_s), u"Wrapped"_s, std::nullopt,
                             cinderly::models::Timestamp{1'700'000'000'000})));
        EXPECT_TRUE(std::holds_alternative<cinderly::api::markoutcome::Queued>(outcome));
        // A second store on the same path proves that the mark reached the disk.
        EXPECT_EQ(FileMarkOutboxStore(queuePath()).load().size(), 1u);
    } else {
        JournalOutbox outbox(outboxClient(), std::make_shared<FileJournalOutboxStore>(container.filePath(u"JournalOutbox"_s)));
        EXPECT_FALSE(outbox.isUnreadable());
        queueAside = outbox.takeSetAsideQueue();
        EXPECT_FALSE(outbox.takeSetAsideQueue()) << "told once";
        // Stores the entry directly and saves it, without an enqueue that would try to send, so
        // this branch has no need to go offline.
        const PendingEntry stored = outbox.storeEntry(
            PendingEntry{*IdempotencyKey::fromRawValue(u"key-note-0001"_s), u"smoke-1"_s,
                         cinderly::models::CreateSmokeEntryRequest(u"Bark set"_s, std::nullopt, cinderly::models::Timestamp{10},
                                                                   cinderly::models::Timestamp{10}),
                         {}, std::nullopt, cinderly::models::Timestamp{20}, std::nullopt},
            {});
        EXPECT_TRUE(outbox.save());
        // Compares the whole entry with what storeEntry() returned, so a field lost on the way to
        // disk and back shows up as well.
        EXPECT_EQ(FileJournalOutboxStore(container.filePath(u"JournalOutbox"_s)).load(), std::vector<PendingEntry>{stored});
    }

    if (GetParam().place == Place::queue) {
        ASSERT_TRUE(queueAside);
        EXPECT_TRUE(QFileInfo(*queueAside).fileName().startsWith(u"queue.unreadable-"_s)) << queueAside->toStdString();
        expectKeptBeside(*queueAside);
        // With only the queue's place taken, the lock must be left where it is.
        EXPECT_TRUE(lockFilesSetAside().isEmpty());
    } else {
        // Kept beside the lock or the folder; a folder, which may have held queued notes, is told
        // once, a lock is said in a log line only.
        const QStringList aside = GetParam().place == Place::lock ? lockFilesSetAside() : foldersSetAside();
        // Exactly one: none would mean that the object was destroyed, and two that something was
        // moved aside again while the item was being stored.
        ASSERT_EQ(aside.size(), 1) << aside.join(u' ').toStdString();
        // The listing gives bare names, so the full path is put together again from the folder of
        // the original place.
        const QString asidePath = QFileInfo(standInPath()).absolutePath() + u'/' + aside.first();
        EXPECT_EQ(queueAside, GetParam().place == Place::outboxFolder ? std::optional(asidePath) : std::nullopt);
        expectKeptBeside(asidePath);
    }
}

// Seven rows for each outbox. A plain file appears only as the outbox folder, since a regular file
// is what belongs in the other two places.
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

// The level at which the link sits: the outbox's own folder, or the container one level above it.
enum class LinkPlace { outboxFolder, container };
// What the link leads to. Only owner and mode differ; the queued item behind the link is the same
// in all three.
enum class LinkTarget { ownFolder, groupWritableFolder, otherUsersFolder };

// A link in the place of an outbox's folder or of the shared container, as dotfile managers and
// moved home folders leave them, to a folder that holds a queued note or mark.
struct LinkCase
{
    const char *name;
    Outbox outbox;
    LinkPlace place;
    LinkTarget target;
};

// Keeps two trees in the temporary folder: group(), the path the outbox is told to use, and
// moved(), where the queue really lies. The link joins them at one of two levels, and the test
// compares what the outbox sees through group() with what is still under moved().
class OutboxFolderLinkTest : public apitest::OutboxTest, public ::testing::WithParamInterface<LinkCase>
{
protected:
    bool marks() const { return GetParam().outbox == Outbox::marks; }
    // The container the outbox is given, and where its folder really is.
    QString group() const { return container.filePath(u"group"_s); }
    QString moved() const { return container.filePath(u"moved"_s); }
    QString outboxName() const { return marks() ? u"MarkOutbox"_s : u"JournalOutbox"_s; }
    // For marks, the link is either group to moved or group/MarkOutbox to moved/MarkOutbox. Both
    // ways group/MarkOutbox/queue.json resolves to moved/MarkOutbox/queue.json, so the outbox gets
    // the same path in each case.
    QString linkPath() const { return GetParam().place == LinkPlace::container ? group() : group() + u'/' + outboxName(); }
    QString linkTarget() const { return GetParam().place == LinkPlace::container ? moved() : moved() + u'/' + outboxName(); }

    static PendingEntry note()
    {
        return PendingEntry{*IdempotencyKey::fromRawValue(u"key-note-0001"_s), u"smoke-1"_s,
                            cinderly::models::CreateSmokeEntryRequest(u"Bark set"_s, std::nullopt, cinderly::models::Timestamp{10},
                                                                      cinderly::models::Timestamp{10}),
                            {}, std::nullopt, cinderly::models::Timestamp{20}, std::nullopt};
    }
    static cinderly::api::PendingMark mark()
    {
        return cinderly::api::PendingMark{*IdempotencyKey::fromRawValue(u"key-mark-0001"_s), u"cook-1"_s,
                                          cinderly::models::CreateMarkRequest::madeOnDevice(
                                              cinderly::models::MarkKind(u"wrapped"_s), u"Wrapped"_s, std::nullopt,
                                              cinderly::models::Timestamp{1'700'000'000'000}),
                                          cinderly::models::Timestamp{20}};
    }

    // One queued item in the folder the link leads to.
    void queueOneBehindTheLink()
    {
        // Needed as the parent when the link is the outbox folder; for a container link it is
        // removed again below.
        ASSERT_TRUE(QDir().mkpath(group()));
        // Saved through the real path, before the link exists, so preparing the case doesn't
        // depend on links being followed. The store has to create the folders under moved()
        // itself.
        if (marks())
            FileMarkOutboxStore(moved() + u"/MarkOutbox/queue.json"_s).save({mark()});
        else
            FileJournalOutboxStore(moved() + u"/JournalOutbox"_s).save({note()});
        if (GetParam().place == LinkPlace::container) {
            // The link needs the name, and rmdir works because nothing was written into this
            // folder.
            ASSERT_TRUE(QDir().rmdir(group()));
        }
        ASSERT_TRUE(QFile::link(linkTarget(), linkPath()));
        // Owner and mode change last, once the item is saved, and on the folder the link names:
        // for a container link that is moved itself, not the outbox folder within it.
        const QByteArray target = QFile::encodeName(linkTarget());
        switch (GetParam().target) {
        case LinkTarget::ownFolder:
            break;
        case LinkTarget::groupWritableFolder:
            // Set with chmod because the umask doesn't apply to it, so the group really gets write
            // access.
            ASSERT_EQ(::chmod(target.constData(), 0770), 0);
            break;
        case LinkTarget::otherUsersFolder:
            // Giving a folder away normally takes privileges, so an ordinary user's run skips the
            // case. The skip returns from this helper only, and the test has to ask IsSkipped()
            // itself.
            if (::chown(target.constData(), 65534, 65534) != 0)
                GTEST_SKIP() << "handing a folder to another user needs privileges";
            break;
        }
    }

    std::size_t queuedBehindTheLink() const
    {
        // Goes through moved(), so it still finds the queue after the link has been renamed.
        return marks() ? FileMarkOutboxStore(moved() + u"/MarkOutbox/queue.json"_s).load().size()
                       : FileJournalOutboxStore(moved() + u"/JournalOutbox"_s).load().size();
    }
};

// A link to a folder this user owns and nobody else may write is followed, and what was queued
// behind it goes out. Any other is set aside with what it led to untouched: what was queued there
// is kept, told once and never sent.
TEST_P(OutboxFolderLinkTest, IsFollowedOnlyToAFolderOfTheUsersOwnThatNoOneElseMayWrite)
{
    queueOneBehindTheLink();
    if (IsSkipped())
        return;
    // Both are filled inside the branches, where the outbox lives, and judged after it is gone, so
    // one set of checks serves both outboxes.
    std::size_t loaded = 0;
    std::optional<QString> told;
    if (marks()) {
        MarkOutbox outbox(outboxClient(), std::make_shared<FileMarkOutboxStore>(group() + u"/MarkOutbox/queue.json"_s));
        EXPECT_FALSE(outbox.isUnreadable());
        loaded = outbox.pending().size();
        told = outbox.takeSetAsideQueue();
        EXPECT_FALSE(outbox.takeSetAsideQueue()) << "told once";
    } else {
        JournalOutbox outbox(outboxClient(), std::make_shared<FileJournalOutboxStore>(group() + u"/JournalOutbox"_s));
        EXPECT_FALSE(outbox.isUnreadable());
        loaded = outbox.pending().size();
        told = outbox.takeSetAsideQueue();
        EXPECT_FALSE(outbox.takeSetAsideQueue()) << "told once";
    }

    if (GetParam().target == LinkTarget::ownFolder) {
        // The item saved behind the link counts as pending at once, nothing is reported as set
        // aside, and the link itself stays in place.
        EXPECT_EQ(loaded, 1u) << "what was queued behind the link is lost";
        EXPECT_FALSE(told);
        EXPECT_TRUE(QFileInfo(linkPath()).isSymLink());
        return;
    }
    EXPECT_EQ(loaded, 0u) << "a stand-in's queue would be sent";
    ASSERT_TRUE(told);
    // The new name follows the level of the link: group.unreadable-… for the container,
    // MarkOutbox.unreadable-… or JournalOutbox.unreadable-… for the folder.
    EXPECT_TRUE(QFileInfo(*told).fileName().startsWith(QFileInfo(linkPath()).fileName() + u".unreadable-"_s))
        << told->toStdString();
    // Still pointing at the same target shows that the link was renamed, and not the folder behind
    // it.
    EXPECT_EQ(QFileInfo(*told).symLinkTarget(), linkTarget());
    // A real folder must have taken the link's place, or the outbox would have nowhere to keep new
    // items.
    EXPECT_TRUE(QFileInfo(linkPath()).isDir() && !QFileInfo(linkPath()).isSymLink());
    if (GetParam().target == LinkTarget::otherUsersFolder) {
        // Handed back to the current user first, so that the store reading it below finds a folder
        // of the user's own.
        ASSERT_EQ(::chown(QFile::encodeName(linkTarget()).constData(), ::geteuid(), ::getegid()), 0);
    }
    EXPECT_EQ(queuedBehindTheLink(), 1u) << "what was queued there is gone";
}

// Four rows for each outbox. Both try an own folder at both levels; the group-writable folder and
// the other user's folder are tried at one level each, swapped between the outboxes, so that
// together they cover each pairing of level and target.
INSTANTIATE_TEST_SUITE_P(
    Links, OutboxFolderLinkTest,
    ::testing::Values(LinkCase{"marks: outbox folder, own", Outbox::marks, LinkPlace::outboxFolder, LinkTarget::ownFolder},
                      LinkCase{"marks: container, own", Outbox::marks, LinkPlace::container, LinkTarget::ownFolder},
                      LinkCase{"marks: outbox folder, group may write", Outbox::marks, LinkPlace::outboxFolder,
                               LinkTarget::groupWritableFolder},
                      LinkCase{"marks: container, another user's", Outbox::marks, LinkPlace::container, LinkTarget::otherUsersFolder},
                      LinkCase{"journal: outbox folder, own", Outbox::journal, LinkPlace::outboxFolder, LinkTarget::ownFolder},
                      LinkCase{"journal: container, own", Outbox::journal, LinkPlace::container, LinkTarget::ownFolder},
                      LinkCase{"journal: container, group may write", Outbox::journal, LinkPlace::container,
                               LinkTarget::groupWritableFolder},
                      LinkCase{"journal: outbox folder, another user's", Outbox::journal, LinkPlace::outboxFolder,
                               LinkTarget::otherUsersFolder}),
    [](const auto &info) { return apitest::rowName(info.param.name); });

} // namespace
