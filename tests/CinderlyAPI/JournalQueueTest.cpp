/*
 * Checks how journal entries are kept between sends: the exact form of the queue file, the names
 * of the photo files, and what happens to both when reading or writing fails. storeEntry writes an
 * entry's photos and adds it to the list, and a separate save writes the queue file, so a test
 * that expects entries after a restart has to call both. File stores serve where the disk matters,
 * in-memory and fault-injecting ones where the steps do. The last test runs the stores' own writes
 * on a small disk mounted in a child process.
 */
#include "OutboxFixture.h"
#include "Support/FaultyJournalStore.h"
#include "Support/RowName.h"
#include "Support/UnreadableQueue.h"

#include "CinderlyAPI/Outbox/FileJournalOutboxStore.h"
#include "CinderlyAPI/Outbox/FileMarkOutboxStore.h"
#include "CinderlyAPI/Outbox/InMemoryJournalOutboxStore.h"
#include "CinderlyAPI/Outbox/JournalOutbox.h"

#include "TesselCore/DomainError.h"

#include "Platform/PrivateMountNamespace.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using apitest::FaultyJournalStore;
using cinderly::api::FileJournalOutboxStore;
using cinderly::api::IdempotencyKey;
using cinderly::api::InMemoryJournalOutboxStore;
using cinderly::api::JournalOutbox;
using cinderly::api::JournalOutboxStore;
using cinderly::api::OutboxPhoto;
using cinderly::api::PendingEntry;
using cinderly::api::PendingPhoto;
using cinderly::models::CreateSmokeEntryRequest;
using cinderly::models::Timestamp;

namespace {

// The result is used unchecked, so the text must be one that fromRawValue accepts as a key.
IdempotencyKey journalKey(const char *raw)
{
    return *IdempotencyKey::fromRawValue(QString::fromLatin1(raw));
}

// The fill character tells photos apart and the length tells their two files apart, 300 bytes for
// display and 30 for the thumbnail. The bytes need not be a real image, as nothing here is sent to
// the service.
OutboxPhoto samplePhoto(char fill)
{
    return OutboxPhoto{QByteArray(300, fill), QByteArray(30, fill), 1024, 768, 480, 360};
}

// The photo list starts empty, as storeEntry fills it from the bytes it is given. The times are
// small and distinct, 10 for the note and 20 for queuing, so they are easy to find in the stored
// JSON.
PendingEntry noteEntry(const char *key, const QString &text = u"Bark set, spritzed"_s)
{
    return PendingEntry{journalKey(key), u"smoke-1"_s, CreateSmokeEntryRequest(text, std::nullopt, Timestamp{10}, Timestamp{10}),
                        {}, std::nullopt, Timestamp{20}, std::nullopt};
}

class JournalQueueTest : public apitest::OutboxTest
{
protected:
    QString outboxFolder() const { return container.filePath(u"JournalOutbox"_s); }
    std::shared_ptr<FileJournalOutboxStore> fileStore() const
    {
        return std::make_shared<FileJournalOutboxStore>(outboxFolder());
    }
    // The store is passed in so that a test can keep its own pointer to it and look at its files,
    // its entries or its count of saves.
    std::unique_ptr<JournalOutbox> makeOutbox(std::shared_ptr<JournalOutboxStore> store)
    {
        return std::make_unique<JournalOutbox>(outboxClient(), std::move(store));
    }
    std::unique_ptr<JournalOutbox> makeOutbox() { return makeOutbox(fileStore()); }
};

TEST_F(JournalQueueTest, withoutAQueueFileTheOutboxStartsEmptyAndSaysNothing)
{
    auto outbox = makeOutbox();
    EXPECT_TRUE(outbox->pending().empty());
    EXPECT_FALSE(outbox->isUnreadable());
    EXPECT_FALSE(outbox->storageIssue());
    EXPECT_TRUE(events.names().isEmpty());
    // Opening an outbox must not create its folder; that waits until there is something to write.
    EXPECT_FALSE(QFileInfo::exists(outboxFolder()));
}

TEST_F(JournalQueueTest, aStoredEntryAndItsPhotosSurviveARestartInTheFormOtherBuildsRead)
{
    PendingEntry stored;
    {
        auto outbox = makeOutbox();
        // This writes the photo files and returns the entry with the names and keys it gave them.
        // The queue file is written by the save on the next line.
        stored = outbox->storeEntry(noteEntry("key-note-0001", u"rub/spritz"_s), {samplePhoto('a'), samplePhoto('b')});
        ASSERT_TRUE(outbox->save());
    }
    ASSERT_EQ(stored.photos.size(), 2u);
    const PendingPhoto &first = stored.photos.front();
    // A file name joins the entry's key, the photo's own key and the kind of file, so two photos
    // of one entry cannot collide.
    EXPECT_EQ(first.displayFile, u"key-note-0001-"_s + first.key.rawValue() + u"-display.jpg"_s);
    EXPECT_EQ(first.thumbFile, u"key-note-0001-"_s + first.key.rawValue() + u"-thumb.jpg"_s);
    EXPECT_NE(first.key, stored.photos.back().key);

    const QByteArray file = container.read(u"JournalOutbox/queue.json"_s);
    // The text is compared byte for byte: names in alphabetical order, no spaces, and the slash in
    // "rub/spritz" not escaped. A change in any of these would alter the stored form.
    const QByteArray photo = R"({"displayFile":")" + first.displayFile.toLatin1() + R"(","height":768,"key":")"
        + first.key.rawValue().toLatin1() + R"(","thumbFile":")" + first.thumbFile.toLatin1()
        + R"(","thumbHeight":360,"thumbWidth":480,"width":1024})";
    EXPECT_TRUE(file.startsWith(R"([{"key":"key-note-0001","photos":[)" + photo + ",")) << file.constData();
    EXPECT_TRUE(file.endsWith(R"(],"queuedAt":20,"request":{"at":10,"clientCreatedAt":10,"text":"rub/spritz"},"smokeID":"smoke-1"}])"))
        << file.constData();

    auto restarted = makeOutbox();
    EXPECT_EQ(restarted->pending(), std::vector<PendingEntry>{stored});
    EXPECT_EQ(restarted->photoData(first, false), QByteArray(300, 'a'));
    EXPECT_EQ(restarted->photoData(stored.photos.back(), true), QByteArray(30, 'b'));
    EXPECT_EQ(fileStore()->fileNames().size(), 4);
    // In Qt's permission flags this mask covers the group and other bits, so a result of zero
    // means that just the owner may use the folder.
    EXPECT_EQ(QFileInfo(outboxFolder()).permissions() & 0x0077, 0);
    for (const QString &name : fileStore()->fileNames())
        EXPECT_EQ(QFile::permissions(outboxFolder() + u'/' + name) & 0x0077, 0) << name.toStdString();
}

TEST_F(JournalQueueTest, anEntryThatOnlyAddsPhotosHasAnEmptyRequestAndNoEntryIDUntilItHasOne)
{
    auto store = fileStore();
    PendingEntry photosOnly{journalKey("key-note-0002"), u"smoke-1"_s, {}, {}, std::nullopt, Timestamp{5}, std::nullopt};
    store->save({photosOnly});
    // An absent entry id is left out of the object, not written as null, and a request without
    // fields is an empty object. Once the id is set it comes first, in alphabetical order.
    EXPECT_EQ(container.read(u"JournalOutbox/queue.json"_s),
              QByteArray(R"([{"key":"key-note-0002","photos":[],"queuedAt":5,"request":{},"smokeID":"smoke-1"}])"));
    photosOnly.entryID = u"entry-9"_s;
    store->save({photosOnly});
    EXPECT_EQ(container.read(u"JournalOutbox/queue.json"_s),
              QByteArray(R"([{"entryID":"entry-9","key":"key-note-0002","photos":[],"queuedAt":5,"request":{},"smokeID":"smoke-1"}])"));
}

struct UnreadableJournal
{
    const char *name;
    QByteArray contents;
};

class DamagedJournalTest : public JournalQueueTest, public ::testing::WithParamInterface<UnreadableJournal>
{
};

// A queue file that was read whole and does not decode can never read better: it is kept aside for
// support, with the photo files it names, and notes are queued afresh beside it.
TEST_P(DamagedJournalTest, isSetAsideAndAFreshQueueTakesNotes)
{
    // This photo file belongs to the damaged queue. It has to survive, so the outbox may not clear
    // files just because its fresh queue does not name them.
    container.write(u"JournalOutbox/key-note-0001-key-photo-0001-display.jpg"_s, "jpeg");
    container.write(u"JournalOutbox/queue.json"_s, GetParam().contents);
    auto outbox = makeOutbox();

    // Unreadable is reserved for a queue that could not be read. This one was read and found
    // damaged, so notes can be taken and no storage issue is raised.
    EXPECT_FALSE(outbox->isUnreadable());
    EXPECT_FALSE(outbox->storageIssue());
    EXPECT_TRUE(outbox->pending().empty());
    EXPECT_TRUE(events.names().isEmpty());
    const std::optional<QString> aside = outbox->takeSetAsideQueue();
    ASSERT_TRUE(aside);
    const QString asideName = QFileInfo(*aside).fileName();
    // The damaged file stays in the same folder under a new name, next to the photos it belongs
    // to.
    EXPECT_EQ(QFileInfo(*aside).absolutePath(), QFileInfo(outboxFolder()).absoluteFilePath());
    EXPECT_TRUE(asideName.startsWith(u"queue.unreadable-"_s) && asideName.endsWith(u".json"_s)) << asideName.toStdString();
    // Taking the path also clears it, so the user is told about the file one time.
    EXPECT_FALSE(outbox->takeSetAsideQueue()) << "told once";

    const PendingEntry stored = outbox->storeEntry(noteEntry("key-note-0004"), {samplePhoto('c')});
    EXPECT_TRUE(outbox->save());
    EXPECT_EQ(fileStore()->load(), std::vector<PendingEntry>{stored});
    EXPECT_EQ(container.read(u"JournalOutbox/"_s + asideName), GetParam().contents);
    EXPECT_EQ(container.read(u"JournalOutbox/key-note-0001-key-photo-0001-display.jpg"_s), QByteArray("jpeg"));
}

// In the row cut inside its last entry the first entry is complete, yet the new queue starts
// empty: a damaged file is set aside whole and not partly loaded.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedJournalTest,
    ::testing::Values(UnreadableJournal{"notJSON", "[{"},
                      UnreadableJournal{"cutInsideItsLastEntry",
                                        R"([{"key":"key-note-0001","photos":[],"queuedAt":5,"request":{},"smokeID":"s"},{"key":"key-note-0002","pho)"},
                      UnreadableJournal{"keyOfSevenCharacters",
                                        R"([{"key":"key-not","photos":[],"queuedAt":5,"request":{},"smokeID":"s"}])"},
                      UnreadableJournal{"entryWithoutSmoke", R"([{"key":"key-note-0005","photos":[],"queuedAt":5,"request":{}}])"}),
    [](const auto &info) { return apitest::rowName(info.param.name); });

// One that could not be read may read next time: it stays, nothing is written over it, and only
// discarding everything clears it within the run.
TEST_F(JournalQueueTest, aQueueThatCannotBeReadIsLeftAloneForTheRun)
{
    const QByteArray queued = "[]";
    apitest::UnreadableQueue unreadable(outboxFolder(), queued);
    auto outbox = makeOutbox();

    EXPECT_TRUE(outbox->isUnreadable());
    ASSERT_TRUE(outbox->storageIssue());
    EXPECT_EQ(outbox->storageIssue()->operation, u"load"_s);
    EXPECT_EQ(events.names(), QStringList{u"note_queue_load_failed"_s});
    EXPECT_FALSE(outbox->takeSetAsideQueue());
    // The entry is accepted in memory, but saving is refused while the queue is unreadable, as it
    // would replace notes nobody has seen.
    outbox->storeEntry(noteEntry("key-note-0003"), {});
    EXPECT_FALSE(outbox->save());
    unreadable.restore();
    EXPECT_EQ(container.read(u"JournalOutbox/queue.json"_s), queued);
    EXPECT_EQ(QDir(outboxFolder()).entryList(QDir::Files | QDir::System), QStringList{u"queue.json"_s});

    // Discarding everything removes the folder along with the file that could not be read. That
    // also lifts the refusal, so the save below goes through.
    outbox->discardAll();
    EXPECT_FALSE(QFileInfo::exists(outboxFolder()));
    EXPECT_FALSE(outbox->isUnreadable());
    outbox->storeEntry(noteEntry("key-note-0004"), {samplePhoto('c')});
    EXPECT_TRUE(outbox->save());
    EXPECT_EQ(fileStore()->load().size(), 1u);
}

TEST_F(JournalQueueTest, aFailedPhotoWriteLeavesNoFileAndQueuesNothing)
{
    auto store = std::make_shared<FaultyJournalStore>();
    // Each photo is written display first and thumbnail second, so the fourth write comes after
    // three files are already in place.
    store->failWrite = 4; // the second photo's thumbnail
    auto outbox = makeOutbox(store);

    EXPECT_THROW(outbox->storeEntry(noteEntry("key-note-0006"), {samplePhoto('a'), samplePhoto('b')}), tessel::DomainError);

    EXPECT_TRUE(outbox->pending().empty());
    // The three files written before the failure are removed again, since no entry would ever name
    // them.
    EXPECT_TRUE(store->inner.fileNames().isEmpty());
}

TEST_F(JournalQueueTest, replacingAnEntryThatIsNotQueuedWritesNothing)
{
    auto store = std::make_shared<FaultyJournalStore>();
    auto outbox = makeOutbox(store);
    // An entry discarded meanwhile must not come back through replace. It returns false when the
    // key is not queued and leaves the store untouched.
    EXPECT_FALSE(outbox->replace(noteEntry("key-note-0007")));
    EXPECT_EQ(store->saves, 0);
}

TEST_F(JournalQueueTest, aNewKeyKeepsTheFileNamesAndSendsUploadedPhotosAgainUnderNewKeys)
{
    auto store = std::make_shared<InMemoryJournalOutboxStore>();
    auto outbox = makeOutbox(store);
    PendingEntry entry = outbox->storeEntry(noteEntry("key-note-0008"), {samplePhoto('a'), samplePhoto('b')});
    // The first photo went up to the entry the service then lost.
    entry.entryID = u"entry-1"_s;
    // Builds the state halfway through an upload by hand: photo a moves to the uploaded list and
    // photo b stays waiting.
    entry.uploadedPhotos = std::vector<PendingPhoto>{entry.photos.front()};
    entry.photos.erase(entry.photos.begin());
    ASSERT_TRUE(outbox->replace(entry));

    // Renewing puts the uploaded photo back in front of the waiting one, so the order is a, b
    // again, and clears the entry id and the uploaded list.
    const PendingEntry renewed = outbox->rekey(entry);

    EXPECT_NE(renewed.key, entry.key);
    EXPECT_FALSE(renewed.entryID);
    EXPECT_FALSE(renewed.uploadedPhotos);
    ASSERT_EQ(renewed.photos.size(), 2u);
    // The files keep their names, so no bytes are written again. From here on the first part of a
    // file name is the old entry key, and code must not expect it to match the entry's present
    // one.
    EXPECT_EQ(renewed.photos[0].displayFile, entry.uploadedPhotos->front().displayFile);
    // The uploaded photo needs a new key because it is sent a second time, to another entry. The
    // photo that never went up keeps its own.
    EXPECT_NE(renewed.photos[0].key, entry.uploadedPhotos->front().key);
    EXPECT_EQ(renewed.photos[1], entry.photos.front());
    EXPECT_TRUE(renewed.photos[0].displayFile.startsWith(u"key-note-0008-"_s));
    EXPECT_EQ(outbox->pending(), std::vector<PendingEntry>{renewed});
    EXPECT_EQ(outbox->photoData(renewed.photos[0], false), QByteArray(300, 'a'));
}

TEST_F(JournalQueueTest, discardingRemovesTheEntryWithEveryFileAndAnUnknownKeyChangesNothing)
{
    auto store = std::make_shared<FaultyJournalStore>();
    auto outbox = makeOutbox(store);
    PendingEntry kept = outbox->storeEntry(noteEntry("key-note-0009"), {samplePhoto('a')});
    PendingEntry gone = outbox->storeEntry(noteEntry("key-note-0010"), {samplePhoto('b')});
    // Moving the photo to the uploaded list checks that discarding also clears files that are
    // named only there.
    gone.uploadedPhotos = std::vector<PendingPhoto>{gone.photos.front()};
    gone.photos.clear();
    ASSERT_TRUE(outbox->replace(gone));
    // The setup has saved already, so the count is noted here to show that an unknown key causes
    // no further save.
    const int saves = store->saves;

    outbox->discard(u"key-note-0099"_s);
    EXPECT_EQ(store->saves, saves);
    EXPECT_EQ(outbox->pending().size(), 2u);

    outbox->discard(u"key-note-0010"_s);
    EXPECT_EQ(outbox->pending(), std::vector<PendingEntry>{kept});
    // Discarding saves by itself: the store has the shorter list without a call to save.
    EXPECT_EQ(store->inner.entries(), std::vector<PendingEntry>{kept});
    EXPECT_EQ(store->inner.fileNames(), (QStringList{kept.photos[0].displayFile, kept.photos[0].thumbFile}));
}

TEST_F(JournalQueueTest, theStoresTellAMissingFileAndListOnlyPhotoFilesInOrder)
{
    InMemoryJournalOutboxStore memory;
    try {
        memory.readFile(u"nothing-here"_s);
        ADD_FAILURE() << "read a missing file";
    } catch (const tessel::DomainError &error) {
        // The in-memory store reports a missing file with the same domain and code as a file
        // error, so callers need no special case for it.
        EXPECT_EQ(error.domain(), tessel::ErrorDomain::file());
        EXPECT_EQ(error.code(), tessel::fileNoSuchFile);
    }

    auto store = fileStore();
    // Removing a file that is not there, even before the folder exists, is no error, so cleaning
    // up twice does no harm.
    store->removeFile(u"key-note-0011-key-phot-0001-thumb.jpg"_s);
    store->save({});
    store->writeFile("b", u"key-note-0012-key-phot-0002-thumb.jpg"_s);
    store->writeFile("a", u"key-note-0012-key-phot-0002-display.jpg"_s);
    store->writeFile("c", u"KEY-note-0012-key-phot-0002-display.jpg"_s);
    // The names are sorted by character code, so capitals come before small letters, and
    // queue.json is not among them. The first two differ only in case, which needs a file system
    // that tells them apart.
    EXPECT_EQ(store->fileNames(), (QStringList{u"KEY-note-0012-key-phot-0002-display.jpg"_s,
                                               u"key-note-0012-key-phot-0002-display.jpg"_s,
                                               u"key-note-0012-key-phot-0002-thumb.jpg"_s}));
}

// A pair of file names that the outbox would not make itself, placed in a queue file as if another
// program had written them.
struct ForeignName
{
    const char *name;
    const char *displayFile;
    const char *thumbFile;
};

class ForeignPhotoNameTest : public JournalQueueTest, public ::testing::WithParamInterface<ForeignName>
{
};

// The queue file is shared with other programs: a name in it that the outbox would not make must
// never reach a file, whether to read, upload or delete it.
TEST_P(ForeignPhotoNameTest, dropsThatPhotoAndTouchesNoFileOutsideTheOutbox)
{
    // The file lies beside the outbox folder, exactly where "../victim.jpg" leads from inside it.
    const QString victim = container.write(u"victim.jpg"_s, "keep me");
    // A well-formed photo shares the entry with the foreign one, to show that the bad photo goes
    // alone and not the entry or the whole queue.
    const QByteArray good = R"({"displayFile":"key-note-0013-key-phot-0003-display.jpg","height":1,"key":"key-phot-0003",)"
                            R"("thumbFile":"key-note-0013-key-phot-0003-thumb.jpg","thumbHeight":1,"thumbWidth":1,"width":1})";
    const QByteArray foreign = QByteArray(R"({"displayFile":")") + GetParam().displayFile
        + R"(","height":1,"key":"key-phot-0004","thumbFile":")" + GetParam().thumbFile
        + R"(","thumbHeight":1,"thumbWidth":1,"width":1})";
    container.write(u"JournalOutbox/queue.json"_s,
                    R"([{"key":"key-note-0013","photos":[)" + good + "," + foreign
                        + R"(],"queuedAt":5,"request":{},"smokeID":"smoke-1"}])");
    auto outbox = makeOutbox();

    ASSERT_FALSE(outbox->isUnreadable());
    ASSERT_EQ(outbox->pending().size(), 1u);
    ASSERT_EQ(outbox->pending().front().photos.size(), 1u);
    EXPECT_EQ(outbox->pending().front().photos.front().key, journalKey("key-phot-0003"));

    // Even handed such a photo directly, nothing outside is read or removed.
    PendingPhoto stray = outbox->pending().front().photos.front();
    // The first check happened while the queue was loaded. Here the names are set afterwards, so
    // reading and removing have to refuse them on their own.
    stray.displayFile = QString::fromLatin1(GetParam().displayFile);
    stray.thumbFile = QString::fromLatin1(GetParam().thumbFile);
    EXPECT_FALSE(outbox->photoData(stray, false));
    PendingEntry holder = outbox->pending().front();
    holder.photos.push_back(stray);
    outbox->remove(holder);
    EXPECT_EQ(container.read(u"victim.jpg"_s), QByteArray("keep me"));
    EXPECT_TRUE(QFileInfo::exists(victim));
}

// The rows break the naming rule in different ways. One begins with a proper name and then climbs
// out, so checking the start is not enough; in another both names are well formed, but one has
// entry key 0013 and the other 0014.
INSTANTIATE_TEST_SUITE_P(
    Names, ForeignPhotoNameTest,
    ::testing::Values(ForeignName{"parentFolder", "../victim.jpg", "../victim.jpg"},
                      ForeignName{"absolutePath", "/etc/passwd", "/etc/passwd"},
                      ForeignName{"keysThenParent", "key-note-0013-key-phot-0004-display.jpg/../../victim.jpg",
                                  "key-note-0013-key-phot-0004-thumb.jpg"},
                      ForeignName{"mismatchedPair", "key-note-0013-key-phot-0004-display.jpg",
                                  "key-note-0014-key-phot-0004-thumb.jpg"},
                      ForeignName{"queueFile", "queue.json", "queue.json"},
                      ForeignName{"oneKeyOnly", "key-note-0013-display.jpg", "key-note-0013-thumb.jpg"},
                      ForeignName{"otherSuffix", "key-note-0013-key-phot-0004-display.png", "key-note-0013-key-phot-0004-thumb.png"}),
    [](const auto &info) { return apitest::rowName(info.param.name); });

TEST_F(JournalQueueTest, aPhotoFileThatIsALinkIsNotReadThroughAndOnlyTheLinkIsRemoved)
{
    const QString victim = container.write(u"victim.jpg"_s, "keep me");
    auto outbox = makeOutbox();
    const PendingEntry entry = outbox->storeEntry(noteEntry("key-note-0015"), {samplePhoto('a')});
    ASSERT_TRUE(outbox->save());
    const QString display = outboxFolder() + u'/' + entry.photos.front().displayFile;
    ASSERT_TRUE(QFile::remove(display));
    // The link carries a name the outbox made itself, so checking names cannot catch it; the read
    // has to refuse to follow it.
    ASSERT_TRUE(QFile::link(victim, display));

    EXPECT_FALSE(outbox->photoData(entry.photos.front(), false));
    outbox->discard(entry.key.rawValue());
    // This looks at the link itself. Asking whether the path exists would follow it to the target,
    // which is still there.
    EXPECT_FALSE(QFileInfo(display).isSymLink());
    EXPECT_EQ(container.read(u"victim.jpg"_s), QByteArray("keep me"));
}

} // namespace

namespace {

// What each store writes, on a disk of its own.
struct StoreWrite
{
    const char *name;
    std::function<void(const QString &disk)> write;
};

// Each function makes a new store on the disk it is given, so the same write can be run again when
// the disk is full and when it is read-only, with nothing kept in memory.
const StoreWrite storeWrites[] = {
    {"the journal queue",
     [](const QString &disk) { FileJournalOutboxStore(disk + u"/JournalOutbox"_s).save({noteEntry("key-note-0009")}); }},
    {"a queued photo",
     [](const QString &disk) {
         FileJournalOutboxStore(disk + u"/JournalOutbox"_s).writeFile(QByteArray(300, 'p'), u"key-note-0009-key-phot-0001-display.jpg"_s);
     }},
    {"the mark queue", [](const QString &disk) { cinderly::api::FileMarkOutboxStore(disk + u"/MarkOutbox/queue.json"_s).save({}); }},
};

// The POSIX error the write failed with; 0 when it went through, -1 for any other failure.
int writeError(const StoreWrite &write, const QString &disk)
{
    try {
        write.write(disk);
        return 0;
    } catch (const tessel::DomainError &error) {
        return error.domain() == tessel::ErrorDomain::posix() ? error.code() : -1;
    }
}

} // namespace

// A full disk and a folder that may not be written keep their cause, so the user can be told which.
TEST(OutboxStoreDiskTest, aWriteTheDiskRefusesSaysWhyAndGoesThroughOnceItHasRoom)
{
    testsupport::TemporaryFolder folder;
    const QString disk = folder.filePath(u"disk"_s);
    // The folder has to exist beforehand, as it is the point on which the small disk is mounted.
    ASSERT_TRUE(QDir().mkpath(disk));
    for (const StoreWrite &write : storeWrites) {
        SCOPED_TRACE(write.name);
        // Mounting and filling are done in a child process. Its steps are told apart by exit code,
        // so they return numbers and do not use test macros, whose failures would not be counted
        // in the parent.
        const int code = testsupport::exitCodeInChild([&] {
            if (!platformtest::mountSmallDisk(disk, "size=256k"))
                return platformtest::cannotMount;
            // The first write, with room to spare, shows that the store works here and creates its
            // folders. A later failure can then be put down to the full disk.
            if (writeError(write, disk) != 0)
                return 2;
            if (!platformtest::fillDisk(disk))
                return 2;
            // Any error but ENOSPC counts as a miss, including one from another domain, which
            // writeError turns into -1.
            if (writeError(write, disk) != ENOSPC)
                return 3;
            // Deleting the filler is all that changes, so a failed write must not have left
            // anything that blocks the next one.
            QFile::remove(platformtest::fillerPath(disk));
            if (writeError(write, disk) != 0)
                return 4;
            // Remounting the same disk gives the second cause, EROFS, which the store must report
            // as itself and not as a full disk.
            if (!platformtest::remountReadOnly(disk))
                return platformtest::cannotMount;
            return writeError(write, disk) == EROFS ? 0 : 5;
        });
        // Where mounting is not permitted the test is skipped, not failed. The skip leaves the
        // whole test, so the stores after this one are not tried.
        if (code == platformtest::cannotMount)
            GTEST_SKIP() << "this runner may not mount a file system of its own";
        EXPECT_EQ(code, 0) << "3: no full disk named; 4: not written once there was room; 5: no read-only disk named";
    }
}
