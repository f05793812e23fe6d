/*
 * Sends journal notes and photos through JournalOutbox to a test service and checks what is sent,
 * kept, reported or dropped. A test queues with enqueue or enqueuePhotos, which try to send at
 * once, or queues offline and calls flush later. The outcome or report is then compared with the
 * outbox's pending list, the files in its folder and the requests the service received. Those
 * places have to agree, since a note and its photo files should stay or leave together. Answers
 * set with failNext must be in place before the request they are meant for, and a delayed answer
 * lets a test act while a request is under way.
 */
#include "OutboxFixture.h"
#include "Support/RowName.h"
#include "Support/UnreadableQueue.h"

#include "CinderlyAPI/Outbox/FileJournalOutboxStore.h"
#include "CinderlyAPI/Outbox/InMemoryJournalOutboxStore.h"
#include "CinderlyAPI/Outbox/JournalOutbox.h"

#include "DevServices/Cinderly/SmokesArea.h"

#include "Platform/Tasks/TaskHandle.h"

#include "TesselCore/DomainError.h"

#include "TestSupport/RunTask.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtestsupport_core.h>
#include <QtGui/qimage.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using cinderly::api::FileJournalOutboxStore;
using cinderly::api::IdempotencyKey;
using cinderly::api::JournalOutbox;
using cinderly::api::JournalOutboxStore;
using cinderly::api::OutboxPhoto;
using cinderly::api::PendingEntry;
using cinderly::models::CreateSmokeEntryRequest;
using cinderly::models::Timestamp;
using testsupport::runTask;

namespace {

// A small real JPEG, as the service checks what it is sent.
QByteArray tinyJPEG(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QByteArray bytes;
    // The buffer writes into the array it is given, so saving the image fills the bytes that are
    // returned. It has to be open for writing before the image is saved.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

// The width doubles as a label: height and thumbnail size are fixed, so a test that queues widths
// 30 and 31 can tell from a report which photo was sent and which was dropped.
OutboxPhoto journalPhoto(int width)
{
    return OutboxPhoto{tinyJPEG(width, 20), tinyJPEG(8, 6), width, 20, 8, 6};
}

CreateSmokeEntryRequest journalNote(const QString &text)
{
    return CreateSmokeEntryRequest(text, std::nullopt, Timestamp{1'700'000'000'000}, Timestamp{1'700'000'000'000});
}

// The variant's index picks the name, so this list must keep the order in which Outcome declares
// its alternatives. The index is not checked: a new alternative needs its name here at the same
// position.
const char *journalOutcomeName(const JournalOutbox::Outcome &outcome)
{
    static const char *const names[] = {"storageFailed", "sent", "queued", "smokeDeleted", "rejected", "discarded", "unsendable"};
    return names[outcome.index()];
}

// The visitor is compiled for each alternative, so all of them must have an entry. The result
// refers into the outcome and must not outlive it; queueOffline copies it for that reason.
const PendingEntry &handedEntry(const JournalOutbox::Outcome &outcome)
{
    return std::visit([](const auto &each) -> const PendingEntry & { return each.entry; }, outcome);
}

// A file store whose queue saves fail while `failing` is set, as a full disk does.
class FailingSaveStore final : public JournalOutboxStore
{
public:
    explicit FailingSaveStore(QString folder) : inner(std::move(folder)) {}

    std::vector<PendingEntry> load() override { return inner.load(); }
    void save(const std::vector<PendingEntry> &entries) override
    {
        // Throwing before the inner store is called leaves the queue file as it was last saved.
        // Loading, reading and removing are not affected by the flags, so the outbox can still
        // clean up after a failure.
        if (failing)
            throw tessel::DomainError(tessel::ErrorDomain::posix(), ENOSPC);
        inner.save(entries);
    }
    void writeFile(const QByteArray &bytes, const QString &name) override
    {
        // This has its own flag because a photo write and a queue save fail at different steps:
        // with `failing` alone the photo files are written and only the queue save is refused.
        if (failWrites)
            throw tessel::DomainError(tessel::ErrorDomain::file(), tessel::fileWriteUnknown);
        inner.writeFile(bytes, name);
    }
    QByteArray readFile(const QString &name) override { return inner.readFile(name); }
    void removeFile(const QString &name) override { inner.removeFile(name); }
    void removeAll() override { inner.removeAll(); }

    FileJournalOutboxStore inner;
    bool failing = false;
    bool failWrites = false;
};

// Gives the tests one account with two smokes. Having two lets a test aim an injected answer at
// the notes of one smoke by its path while the notes of the other go through.
class JournalFlushTest : public apitest::OutboxTest
{
protected:
    JournalFlushTest()
    {
        auto &smokes = service.area<devservices::SmokesArea>();
        smokeID = smokes.addSmoke(accountID, u"Brisket"_s).smoke.id;
        otherSmokeID = smokes.addSmoke(accountID, u"Ribs"_s).smoke.id;
    }

    QString outboxFolder() const { return container.filePath(u"JournalOutbox"_s); }
    std::shared_ptr<FileJournalOutboxStore> fileStore() const { return std::make_shared<FileJournalOutboxStore>(outboxFolder()); }
    // Without a store this opens a new file store on the same folder, so a second call acts as a
    // restart: the new outbox knows only what the earlier one left on disk.
    std::unique_ptr<JournalOutbox> makeOutbox(std::shared_ptr<JournalOutboxStore> store = nullptr)
    {
        return std::make_unique<JournalOutbox>(outboxClient(), store ? std::move(store) : fileStore());
    }
    // Draws a new random key for each call, so two calls are two notes even with the same text.
    // Tests about repeated keys call enqueue themselves.
    JournalOutbox::Outcome enqueueNote(JournalOutbox &outbox, const QString &smoke, std::vector<OutboxPhoto> photos = {},
                                       const QString &text = u"Spritzed"_s)
    {
        return runTask(outbox.enqueue(smoke, journalNote(text), std::move(photos), IdempotencyKey::makeRandom()));
    }
    // Returns the service's own list, so later changes show through the reference. The smoke must
    // exist, as the result of find is used unchecked.
    std::vector<cinderly::models::SmokeEntry> &entriesOn(const QString &smoke)
    {
        return service.area<devservices::SmokesArea>().find(accountID, smoke)->entries;
    }
    // The path may hold a real id or `{}` for any id, so a count can cover one smoke or all of
    // them.
    std::size_t requests(const QByteArray &method, const QString &path) const { return service.received(method, path).size(); }
    // Lists photo files and leaves out queue.json. A photo has a display file and a thumbnail, so
    // two waiting photos count as four.
    QStringList photoFiles() const { return fileStore()->fileNames(); }
    // Queues notes while the network is down.
    std::vector<PendingEntry> queueOffline(JournalOutbox &outbox, const QStringList &smokes, int photos = 0)
    {
        // The network is back before this returns, yet the notes stay queued until the test
        // flushes. The result has the order of `smokes`, which is also the order of sending.
        goOffline();
        std::vector<PendingEntry> queued;
        for (const QString &smoke : smokes) {
            std::vector<OutboxPhoto> attached;
            for (int index = 0; index < photos; ++index)
                attached.push_back(journalPhoto(30 + index));
            const JournalOutbox::Outcome outcome = enqueueNote(outbox, smoke, attached);
            // This is an EXPECT because the ASSERT macros return without a value and so cannot be
            // used in a function that returns one.
            EXPECT_STREQ(journalOutcomeName(outcome), "queued");
            queued.push_back(handedEntry(outcome));
        }
        goOnline();
        return queued;
    }

    QString smokeID;
    QString otherSmokeID;
};

TEST_F(JournalFlushTest, aNoteWithPhotosMadeOnlineIsSentAndLeavesNoFileBehind)
{
    auto outbox = makeOutbox();
    const JournalOutbox::Outcome outcome = enqueueNote(*outbox, smokeID, {journalPhoto(30), journalPhoto(31)}, u"Wrapped/rested"_s);

    ASSERT_STREQ(journalOutcomeName(outcome), "sent");
    const auto &sent = std::get<cinderly::api::journaloutcome::Sent>(outcome);
    ASSERT_TRUE(sent.created);
    EXPECT_EQ(sent.created->text, u"Wrapped/rested"_s);
    ASSERT_EQ(sent.photos.size(), 2u);
    EXPECT_EQ(sent.photos[0].width, 30);
    EXPECT_TRUE(sent.dropped.empty());
    ASSERT_EQ(entriesOn(smokeID).size(), 1u);
    EXPECT_EQ(entriesOn(smokeID).front().photos.size(), 2u);
    EXPECT_TRUE(outbox->pending().empty());
    EXPECT_TRUE(photoFiles().isEmpty());
    // An emptied queue is saved as an empty array; the file is not deleted.
    EXPECT_EQ(container.read(u"JournalOutbox/queue.json"_s), QByteArray("[]"));
}

TEST_F(JournalFlushTest, aNoteMadeOfflineKeepsItsKeyAndPhotosAcrossARestartUntilAFlushSendsIt)
{
    // Declared outside the block so that it outlives the first outbox. The block ends before the
    // second one is made, so whatever the second sends must have come from disk.
    PendingEntry queued;
    {
        auto outbox = makeOutbox();
        queued = queueOffline(*outbox, {smokeID}, 2).front();
        EXPECT_EQ(outbox->pending(), std::vector<PendingEntry>{queued});
        EXPECT_EQ(photoFiles().size(), 4);
    }
    auto restarted = makeOutbox();
    const JournalOutbox::FlushReport report = runTask(restarted->flush());

    ASSERT_EQ(report.sent.size(), 1u);
    EXPECT_EQ(report.sent.front().entry, queued);
    EXPECT_EQ(report.sent.front().photos.size(), 2u);
    EXPECT_EQ(report.remaining, 0);
    const auto posts = service.received("POST", u"api/v1/smokes/"_s + smokeID + u"/entries"_s);
    ASSERT_EQ(posts.size(), 1u);
    // The key sent is the one drawn before the restart. Were a new one made on loading, the
    // service could not recognise a repeat of a request whose answer had been lost.
    EXPECT_EQ(posts.front().header("Idempotency-Key"), queued.key.rawValue().toLatin1());
    EXPECT_EQ(entriesOn(smokeID).front().photos.size(), 2u);
    EXPECT_TRUE(photoFiles().isEmpty());
}

// A note queued again under the key it has (its quick note replayed after a restart, or while a
// flush sends it) is the note that waits: sent once, as it was first queued, and stored once.
TEST_F(JournalFlushTest, aNoteQueuedAgainUnderItsKeyIsTheOneWaitingAndReachesTheServiceOnce)
{
    const IdempotencyKey key = IdempotencyKey::makeRandom();
    {
        auto outbox = makeOutbox();
        goOffline();
        EXPECT_STREQ(journalOutcomeName(runTask(outbox->enqueue(smokeID, journalNote(u"Wrapped"_s), {journalPhoto(30)}, key))),
                     "queued");
        goOnline();
    }
    auto restarted = makeOutbox();
    // The repeat carries other text and two photos, but the note first stored wins: the service
    // gets "Wrapped" with one photo, and no file of the two later photos remains.
    const JournalOutbox::Outcome again =
        runTask(restarted->enqueue(smokeID, journalNote(u"Wrapped again"_s), {journalPhoto(40), journalPhoto(50)}, key));
    EXPECT_STREQ(journalOutcomeName(again), "sent");
    ASSERT_EQ(entriesOn(smokeID).size(), 1u);
    EXPECT_EQ(entriesOn(smokeID).front().text, u"Wrapped"_s);
    EXPECT_EQ(entriesOn(smokeID).front().photos.size(), 1u);
    EXPECT_TRUE(restarted->pending().empty());
    EXPECT_TRUE(photoFiles().isEmpty());

    const IdempotencyKey sentNow = IdempotencyKey::makeRandom();
    // With a delay and no status the request still succeeds, just later, which keeps the first
    // send open long enough for the second enqueue to meet it.
    service.failNext("POST", u"api/v1/smokes/{}/entries"_s, {.delay = std::chrono::milliseconds(200)});
    testsupport::TaskOwner owner;
    const auto sending = platform::launch(&owner, restarted->enqueue(otherSmokeID, journalNote(u"Spritzed"_s), {}, sentNow));
    // Waiting until the service has the request makes sure the note really is in flight. Without
    // it the second enqueue could run before the first had begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("POST", u"api/v1/smokes/"_s + otherSmokeID + u"/entries"_s) == 1; }));
    // Here "queued" means that the note waits on the send already running. This call makes no
    // request of its own, so the count below stays at one.
    EXPECT_STREQ(journalOutcomeName(runTask(restarted->enqueue(otherSmokeID, journalNote(u"Spritzed"_s), {}, sentNow))),
                 "queued");
    EXPECT_EQ(restarted->pending().size(), 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sending.isFinished(); }));
    EXPECT_STREQ(journalOutcomeName(sending.result()), "sent");
    EXPECT_EQ(requests("POST", u"api/v1/smokes/"_s + otherSmokeID + u"/entries"_s), 1u);
    EXPECT_EQ(entriesOn(otherSmokeID).size(), 1u);
    EXPECT_TRUE(restarted->pending().empty());
}

// One answer to the request that creates a note, with the outcome it must lead to. The outcome is
// spelled as in journalOutcomeName, since the two are compared as text.
struct CreateAnswer
{
    const char *name;
    int status;
    const char *code;
    const char *outcome;
};

class JournalCreateAnswerTest : public JournalFlushTest, public ::testing::WithParamInterface<CreateAnswer>
{
};

TEST_P(JournalCreateAnswerTest, decidesWhetherTheNoteAndItsPhotosStay)
{
    const CreateAnswer &row = GetParam();
    auto outbox = makeOutbox();
    service.failNext("POST", u"api/v1/smokes/{}/entries"_s, {.status = row.status, .code = QString::fromLatin1(row.code)});

    const JournalOutbox::Outcome outcome = enqueueNote(*outbox, smokeID, {journalPhoto(30)});

    EXPECT_STREQ(journalOutcomeName(outcome), row.outcome);
    // A queued note keeps its one entry and both files of its photo. Any other outcome in the
    // table must leave neither, or files would pile up that no entry names.
    const bool kept = std::string_view(row.outcome) == "queued";
    EXPECT_EQ(outbox->pending().size(), kept ? 1u : 0u);
    EXPECT_EQ(photoFiles().size(), kept ? 2 : 0);
    // Photos go to an entry's own path, so none may be tried before the note has been created.
    EXPECT_EQ(requests("POST", u"api/v1/smokes/{}/entries/{}/photos"_s), 0u);
}

// The two 409 rows show that the status alone does not decide: a send still in flight may yet
// succeed, so the note waits, while a plain conflict is final and the note leaves.
INSTANTIATE_TEST_SUITE_P(
    Statuses, JournalCreateAnswerTest,
    ::testing::Values(CreateAnswer{"inFlight409", 409, "idempotency_in_flight", "queued"},
                      CreateAnswer{"conflict409", 409, "conflict", "rejected"},
                      CreateAnswer{"smokeGone404", 404, "not_found", "smokeDeleted"},
                      CreateAnswer{"unsupportedMedia415", 415, "unsupported_media_type", "rejected"},
                      CreateAnswer{"unprocessable422", 422, "validation_failed", "rejected"},
                      CreateAnswer{"unavailable503", 503, "unavailable", "queued"}),
    [](const auto &info) { return apitest::rowName(info.param.name); });

TEST_F(JournalFlushTest, aRefusedPhotoIsReportedAndTheRestStillGo)
{
    auto outbox = makeOutbox();
    // The answer is used up by one request, so it meets the first photo, width 30, and the photo
    // of width 31 goes through.
    service.failNext("POST", u"api/v1/smokes/{}/entries/{}/photos"_s, {.status = 413, .code = u"payload_too_large"_s});

    const JournalOutbox::Outcome outcome = enqueueNote(*outbox, smokeID, {journalPhoto(30), journalPhoto(31)});

    ASSERT_STREQ(journalOutcomeName(outcome), "sent");
    const auto &sent = std::get<cinderly::api::journaloutcome::Sent>(outcome);
    ASSERT_EQ(sent.dropped.size(), 1u);
    EXPECT_EQ(sent.dropped.front().photo.width, 30);
    EXPECT_EQ(sent.dropped.front().error.status, 413);
    ASSERT_EQ(sent.photos.size(), 1u);
    EXPECT_EQ(sent.photos.front().width, 31);
    // The files of the refused photo go as well, because it is reported and not tried again.
    EXPECT_TRUE(photoFiles().isEmpty());
}

TEST_F(JournalFlushTest, aPhotoWhoseFileIsGoneIsDroppedWithoutAReport)
{
    auto outbox = makeOutbox();
    const PendingEntry queued = queueOffline(*outbox, {smokeID}, 2).front();
    // Removing just the thumbnail is enough to lose the photo, as both files are needed to send
    // it. Three of the four files are left, and the flush must also clear the display file that
    // lost its partner.
    ASSERT_TRUE(QFile::remove(outboxFolder() + u'/' + queued.photos.front().thumbFile));

    const JournalOutbox::FlushReport report = runTask(outbox->flush());

    ASSERT_EQ(report.sent.size(), 1u);
    EXPECT_EQ(report.sent.front().photos.size(), 1u);
    EXPECT_TRUE(report.droppedPhotos.empty());
    EXPECT_TRUE(photoFiles().isEmpty());
}

TEST_F(JournalFlushTest, anEntryTheServiceLostIsMadeAgainOnceWithEveryPhoto)
{
    auto outbox = makeOutbox();
    const PendingEntry queued = queueOffline(*outbox, {smokeID}, 2).front();
    // The first photo goes up; then the service no longer knows the entry, the first time only.
    service.failNext("POST", u"api/v1/smokes/{}/entries/{}/photos"_s, {.delay = std::chrono::milliseconds(0)});
    // Injected answers are used in the order they were added: the one above lets the first photo
    // through, and this one meets the second.
    service.failNext("POST", u"api/v1/smokes/{}/entries/{}/photos"_s, {.status = 404, .code = u"not_found"_s});

    const JournalOutbox::FlushReport report = runTask(outbox->flush());

    ASSERT_EQ(report.sent.size(), 1u);
    // The entry is made again under a new key, since under the old one the service could take the
    // request for a repeat of the one it had already answered.
    EXPECT_NE(report.sent.front().entry.key, queued.key);
    ASSERT_TRUE(report.sent.front().created);
    const QString recreated = report.sent.front().created->id;
    EXPECT_EQ(report.sent.front().photos.size(), 2u) << "both photos went to the new entry";
    const auto &entries = entriesOn(smokeID);
    // The 404 was injected, so the service really still holds the first entry beside the new one.
    // Looking up the id finds the right one of the two.
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto &entry) { return entry.id == recreated; });
    ASSERT_NE(found, entries.end());
    EXPECT_EQ(found->photos.size(), 2u);
    EXPECT_EQ(requests("POST", u"api/v1/smokes/{}/entries"_s), 2u);
    EXPECT_TRUE(outbox->pending().empty());
    EXPECT_TRUE(photoFiles().isEmpty());
}

TEST_F(JournalFlushTest, anEntryLostAgainAfterItWasMadeAgainStaysQueuedWithEveryPhotoFile)
{
    auto outbox = makeOutbox();
    queueOffline(*outbox, {smokeID}, 2);
    service.failNext("POST", u"api/v1/smokes/{}/entries/{}/photos"_s, {.delay = std::chrono::milliseconds(0)});
    // Two 404s follow one success: the second photo is refused, the entry is made again, and the
    // first upload to the new entry is refused too. An entry is remade once in a flush, so it then
    // stays queued.
    service.failNext("POST", u"api/v1/smokes/{}/entries/{}/photos"_s, {.status = 404, .code = u"not_found"_s, .times = 2});

    const JournalOutbox::FlushReport report = runTask(outbox->flush());

    EXPECT_TRUE(report.sent.empty());
    EXPECT_EQ(report.remaining, 1);
    ASSERT_EQ(outbox->pending().size(), 1u);
    // One photo had already gone up to the lost entry, but it counts as waiting again. Its files
    // must therefore outlive that upload: two photos, four files.
    EXPECT_EQ(outbox->pending().front().photosWithFiles().size(), 2u);
    EXPECT_EQ(photoFiles().size(), 4);

    // The next flush delivers them all to one entry.
    const JournalOutbox::FlushReport later = runTask(outbox->flush());
    ASSERT_EQ(later.sent.size(), 1u);
    EXPECT_TRUE(photoFiles().isEmpty());
    // The id may have been stored with the entry by an earlier flush or come from a creation in
    // this one, so either is accepted.
    const QString lastEntry = later.sent.front().entry.entryID.value_or(
        later.sent.front().created ? later.sent.front().created->id : QString());
    const auto &entries = entriesOn(smokeID);
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto &entry) { return entry.id == lastEntry; });
    ASSERT_NE(found, entries.end());
    EXPECT_EQ(found->photos.size(), 2u);
}

TEST_F(JournalFlushTest, aPhotoOfAGoneSmokeRemovesTheEntry)
{
    auto outbox = makeOutbox();
    queueOffline(*outbox, {smokeID}, 1);
    service.failNext("POST", u"api/v1/smokes/{}/entries/{}/photos"_s, {.status = 404, .code = u"not_found"_s});
    // A 404 for a photo does not say whether the entry or the whole smoke is gone, so the smoke is
    // asked for. If it is gone too, the entry is removed; in the tests above it still exists, so
    // the entry is made again.
    service.failNext("GET", u"api/v1/smokes/{}"_s, {.status = 404, .code = u"not_found"_s});

    const JournalOutbox::FlushReport report = runTask(outbox->flush());

    EXPECT_EQ(report.smokeDeleted.size(), 1u);
    EXPECT_TRUE(outbox->pending().empty());
    EXPECT_TRUE(photoFiles().isEmpty());
}

TEST_F(JournalFlushTest, aNoteDiscardedWhileItIsCreatedIsDeletedOnTheService)
{
    auto outbox = makeOutbox();
    service.failNext("POST", u"api/v1/smokes/{}/entries"_s, {.delay = std::chrono::milliseconds(200)});
    testsupport::TaskOwner owner;
    const IdempotencyKey key = IdempotencyKey::makeRandom();
    const auto sending = platform::launch(&owner, outbox->enqueue(smokeID, journalNote(u"Oops"_s), {journalPhoto(30)}, key));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("POST", u"api/v1/smokes/{}/entries"_s) == 1; }));

    // Discarding takes effect on the queue and the files at once, while the request is still
    // running. What the service makes of that request has to be undone afterwards.
    outbox->discard(key.rawValue());
    EXPECT_TRUE(outbox->pending().empty());
    EXPECT_TRUE(photoFiles().isEmpty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return sending.isFinished(); }));
    const JournalOutbox::Outcome outcome = sending.result();
    EXPECT_STREQ(journalOutcomeName(outcome), "discarded");
    // The note was created after it had been discarded, so a single DELETE removes it, and its
    // photo is never sent.
    EXPECT_EQ(requests("DELETE", u"api/v1/smokes/{}/entries/{}"_s), 1u);
    EXPECT_TRUE(entriesOn(smokeID).empty());
    EXPECT_EQ(requests("POST", u"api/v1/smokes/{}/entries/{}/photos"_s), 0u);
}

TEST_F(JournalFlushTest, photosDiscardedWhileUploadingToAnExistingNoteAreDeletedButNotTheNote)
{
    auto outbox = makeOutbox();
    ASSERT_STREQ(journalOutcomeName(enqueueNote(*outbox, smokeID)), "sent");
    const QString entryID = entriesOn(smokeID).front().id;
    service.failNext("POST", u"api/v1/smokes/{}/entries/{}/photos"_s, {.delay = std::chrono::milliseconds(200)});
    testsupport::TaskOwner owner;
    const auto sending = platform::launch(&owner, outbox->enqueuePhotos(smokeID, entryID, {journalPhoto(30), journalPhoto(31)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("POST", u"api/v1/smokes/{}/entries/{}/photos"_s) == 1; }));

    ASSERT_EQ(outbox->pending().size(), 1u);
    // The key is made inside enqueuePhotos, so the test has to take it from the waiting entry.
    outbox->discard(outbox->pending().front().key.rawValue());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sending.isFinished(); }));

    EXPECT_STREQ(journalOutcomeName(sending.result()), "discarded");
    // The upload under way still lands, so that photo is deleted by itself. The note was there
    // before these photos were queued and must survive.
    EXPECT_EQ(requests("DELETE", u"api/v1/smokes/{}/photos/{}"_s), 1u);
    EXPECT_EQ(requests("DELETE", u"api/v1/smokes/{}/entries/{}"_s), 0u);
    ASSERT_EQ(entriesOn(smokeID).size(), 1u);
    EXPECT_TRUE(entriesOn(smokeID).front().photos.empty());
    EXPECT_EQ(requests("POST", u"api/v1/smokes/{}/entries/{}/photos"_s), 1u) << "the second photo is not sent";
    EXPECT_TRUE(photoFiles().isEmpty());
}

TEST_F(JournalFlushTest, photosForAnExistingNoteNeverCreateOne)
{
    auto outbox = makeOutbox();
    ASSERT_STREQ(journalOutcomeName(enqueueNote(*outbox, smokeID)), "sent");
    const QString entryID = entriesOn(smokeID).front().id;

    const JournalOutbox::Outcome outcome = runTask(outbox->enqueuePhotos(smokeID, entryID, {journalPhoto(30)}));

    ASSERT_STREQ(journalOutcomeName(outcome), "sent");
    // Nothing was created by this send, so `created` is empty. The one creation request counted
    // below belongs to the note made at the start.
    EXPECT_FALSE(std::get<cinderly::api::journaloutcome::Sent>(outcome).created);
    EXPECT_EQ(requests("POST", u"api/v1/smokes/{}/entries"_s), 1u);
    EXPECT_EQ(entriesOn(smokeID).front().photos.size(), 1u);
}

// Whatever keeps a note, the notes behind it keep their order and wait for the next flush.
TEST_F(JournalFlushTest, aFlushStopsAtTheFirstNoteItKeeps)
{
    struct Row
    {
        const char *name;
        int status;
        QString code;
    };
    const Row rows[] = {
        {"an outage", 503, u"unavailable"_s},
        {"a send of the same key still in flight", 409, u"idempotency_in_flight"_s},
        {"a fault of the service", 500, u"internal"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The row before left two notes waiting in this folder; without clearing it they would be
        // loaded and sent first.
        QDir(outboxFolder()).removeRecursively();
        auto outbox = makeOutbox();
        // The middle note belongs to the other smoke, so an answer set for that smoke's path meets
        // this note alone.
        const std::vector<PendingEntry> queued = queueOffline(*outbox, {smokeID, otherSmokeID, smokeID});
        service.failNext("POST", u"api/v1/smokes/"_s + otherSmokeID + u"/entries"_s, {.status = row.status, .code = row.code});
        // The service's record grows from row to row, so the count is taken before the flush. The
        // first note adds one; a second addition would mean that the third had overtaken the kept
        // one.
        const std::size_t before = requests("POST", u"api/v1/smokes/"_s + smokeID + u"/entries"_s);

        const JournalOutbox::FlushReport report = runTask(outbox->flush());

        ASSERT_EQ(report.sent.size(), 1u);
        EXPECT_EQ(report.sent.front().entry, queued[0]);
        EXPECT_EQ(report.remaining, 2);
        EXPECT_EQ(requests("POST", u"api/v1/smokes/"_s + smokeID + u"/entries"_s), before + 1) << "the third is not tried";
        EXPECT_EQ(outbox->pending(), (std::vector<PendingEntry>{queued[1], queued[2]}));
    }
}

TEST_F(JournalFlushTest, aNoteWhoseOwnFieldsCannotFormARequestLeavesWithItsFilesAndIsNamed)
{
    auto outbox = makeOutbox();
    const std::size_t requestsBefore = service.received().size();
    // The id ".." cannot stand as a path segment, so no request can be formed. Keeping such a note
    // would only make it fail again, so it leaves at once and nothing reaches the service.
    const JournalOutbox::Outcome outcome = enqueueNote(*outbox, u".."_s, {journalPhoto(30)});
    ASSERT_STREQ(journalOutcomeName(outcome), "unsendable");
    EXPECT_TRUE(outbox->pending().empty());
    EXPECT_TRUE(photoFiles().isEmpty());
    EXPECT_EQ(service.received().size(), requestsBefore);

    // A damaged queue file: the middle entry's entry id is no path segment. It goes with its photo
    // files as the queue is loaded.
    const std::vector<PendingEntry> queued = queueOffline(*outbox, {smokeID, otherSmokeID, smokeID}, 1);
    std::vector<PendingEntry> stored = fileStore()->load();
    stored[1].entryID = u".."_s;
    fileStore()->save(stored);
    outbox = makeOutbox();
    EXPECT_EQ(outbox->pending(), (std::vector<PendingEntry>{queued[0], queued[2]}));
    // Three notes with one photo each have six files; the damaged entry takes its two along.
    EXPECT_EQ(photoFiles().size(), 4);
    EXPECT_FALSE(photoFiles().contains(queued[1].photos.front().displayFile));

    const JournalOutbox::FlushReport report = runTask(outbox->flush());
    ASSERT_EQ(report.unsendable.size(), 1u);
    // The entry left when the queue was loaded, but it is held for the next flush report, paired
    // with a text that says why, so the loss is not silent.
    EXPECT_EQ(report.unsendable.front().first, stored[1]);
    EXPECT_FALSE(report.unsendable.front().second.isEmpty());
    EXPECT_EQ(report.sent.size(), 2u) << "it holds nothing back";
    EXPECT_EQ(report.remaining, 0);
}

TEST_F(JournalFlushTest, aClientThatCannotFormAnyRequestKeepsTheWholeQueue)
{
    auto outbox = makeOutbox();
    const std::vector<PendingEntry> queued = queueOffline(*outbox, {smokeID, otherSmokeID}, 1);
    // Here the fault lies with the client and not with the notes. Dropping them as unsendable
    // would empty the whole queue over a setting, so both stay with their four files.
    outbox = std::make_unique<JournalOutbox>(misconfiguredClient(), fileStore());

    const JournalOutbox::FlushReport report = runTask(outbox->flush());

    EXPECT_TRUE(report.sent.empty());
    EXPECT_TRUE(report.unsendable.empty());
    EXPECT_EQ(report.remaining, 2);
    EXPECT_EQ(outbox->pending(), queued);
    EXPECT_EQ(photoFiles().size(), 4);
}

TEST_F(JournalFlushTest, aSecondFlushJoinsTheFirstAndAnEmptyQueueIsStillWritten)
{
    auto outbox = makeOutbox();
    queueOffline(*outbox, {smokeID, smokeID});
    testsupport::TaskOwner owner;
    const auto first = platform::launch(&owner, outbox->flush());
    const auto second = platform::launch(&owner, outbox->flush());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isFinished() && second.isFinished(); }));
    // The second caller gets the report of the flush already running. Two notes make two requests,
    // not four.
    EXPECT_EQ(first.result(), second.result());
    EXPECT_EQ(first.result().sent.size(), 2u);
    EXPECT_EQ(requests("POST", u"api/v1/smokes/{}/entries"_s), 2u);

    // The file is removed so that its return shows the flush wrote the empty queue itself.
    ASSERT_TRUE(QFile::remove(outboxFolder() + u"/queue.json"_s));
    const JournalOutbox::FlushReport empty = runTask(outbox->flush());
    EXPECT_EQ(empty, JournalOutbox::FlushReport{});
    EXPECT_EQ(container.read(u"JournalOutbox/queue.json"_s), QByteArray("[]"));
}

TEST_F(JournalFlushTest, aNoteThatCouldNotBeSavedIsNotQueuedSoARetryMakesOnlyOne)
{
    auto store = std::make_shared<FailingSaveStore>(outboxFolder());
    auto outbox = makeOutbox(store);
    store->failing = true;
    const IdempotencyKey key = IdempotencyKey::makeRandom();

    const JournalOutbox::Outcome failed = runTask(outbox->enqueue(smokeID, journalNote(u"Once"_s), {journalPhoto(30)}, key));

    EXPECT_STREQ(journalOutcomeName(failed), "storageFailed");
    EXPECT_TRUE(outbox->pending().empty());
    // The photo was written before the queue save failed, so its files have to be taken away
    // again.
    EXPECT_TRUE(photoFiles().isEmpty());
    ASSERT_TRUE(outbox->storageIssue());
    EXPECT_EQ(outbox->storageIssue()->operation, u"save"_s);
    // The event counts the new note, as it was in the list when the save failed; it is taken out
    // afterwards.
    EXPECT_EQ(events.named(u"note_queue_save_failed"_s).fields.at(u"pending"_s), u"1"_s);
    EXPECT_EQ(requests("POST", u"api/v1/smokes/{}/entries"_s), 0u);

    store->failing = false;
    // Had the failed note stayed behind, this flush would send it and the retry below could make a
    // second one.
    EXPECT_TRUE(runTask(outbox->flush()).sent.empty());
    EXPECT_STREQ(journalOutcomeName(runTask(outbox->enqueue(smokeID, journalNote(u"Once"_s), {journalPhoto(30)}, key))), "sent");
    EXPECT_EQ(entriesOn(smokeID).size(), 1u);
}

TEST_F(JournalFlushTest, aPhotoThatCannotBeWrittenQueuesNothing)
{
    auto store = std::make_shared<FailingSaveStore>(outboxFolder());
    auto outbox = makeOutbox(store);
    store->failWrites = true;

    EXPECT_STREQ(journalOutcomeName(enqueueNote(*outbox, smokeID, {journalPhoto(30)})), "storageFailed");

    EXPECT_TRUE(outbox->pending().empty());
    ASSERT_TRUE(outbox->storageIssue());
    EXPECT_EQ(outbox->storageIssue()->operation, u"photo-write"_s);
    // A single event shows that the failed photo write ended the attempt without a queue save
    // failure being reported as well.
    EXPECT_EQ(events.names(), QStringList{u"note_photo_write_failed"_s});
    EXPECT_EQ(requests("POST", u"api/v1/smokes/{}/entries"_s), 0u);
}

TEST_F(JournalFlushTest, anUnreadableQueueTakesNoNoteAndSendsNothing)
{
    const QByteArray queued = "[]";
    apitest::UnreadableQueue unreadable(outboxFolder(), queued);
    auto outbox = makeOutbox();

    EXPECT_STREQ(journalOutcomeName(enqueueNote(*outbox, smokeID, {journalPhoto(30)})), "storageFailed");
    const JournalOutbox::FlushReport report = runTask(outbox->flush());
    EXPECT_TRUE(report.storageFailed);
    // The count is zero although the file may hold notes, so storageFailed is what tells an unread
    // queue from an empty one.
    EXPECT_EQ(report.remaining, 0);
    unreadable.restore();
    EXPECT_EQ(container.read(u"JournalOutbox/queue.json"_s), queued);
    // No photo file was left beside the queue. QDir::System also lists entries that are not
    // regular files, such as broken links.
    EXPECT_EQ(QDir(outboxFolder()).entryList(QDir::Files | QDir::System), QStringList{u"queue.json"_s});
}

} // namespace
