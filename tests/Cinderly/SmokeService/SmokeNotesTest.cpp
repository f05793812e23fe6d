/*
 * Drives a smoke's notes through adding, editing, deleting and flushing against a scripted
 * service. After a call the tests compare what must agree: the requests the service received, the
 * outbox that holds unsent work, the notes in the store, and the photo cache. Failures are
 * scripted with failNext before the call that is to meet them, and request counts are taken before
 * a call and compared afterwards. A 503 leaves work waiting in the outbox, while a refusal such as
 * 422 ends it with a sentence for the user. The later tests do the same with a journal store that
 * is made to fail.
 */
#include "SmokeServiceFixture.h"

#include "CinderlyAPI/Outbox/JournalOutbox.h"
#include "CinderlyAPI/Outbox/OutboxQueueFull.h"
#include "DevServices/Cinderly/CinderlyDevService.h"

#include <QtCore/qbuffer.h>
#include <QtGui/qimage.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace models = cinderly::models;
using smoketest::SmokeServiceTest;

namespace {

// Encodes a plain image to real JPEG bytes in memory. The buffer writes straight into bytes, so
// bytes is declared first and outlives it.
QByteArray jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so without the fill the encoded bytes would depend on
    // whatever was in memory.
    image.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// Makes a display image and a quarter-size thumbnail whose stated sizes match their pixels: 640
// gives 640x400 and 160x100. The id is new on each call, so two photos of the same width still
// count as two. The width is divided as an integer, and below 4 the thumbnail would have no pixels
// to encode.
cinderly::PreparedImage preparedPhoto(int width)
{
    cinderly::PreparedImage photo;
    photo.id = QUuid::createUuid();
    photo.display = jpeg(width, 400);
    photo.thumbnail = jpeg(width / 4, 100);
    photo.width = width;
    photo.height = 400;
    photo.thumbWidth = width / 4;
    photo.thumbHeight = 100;
    return photo;
}

// Starts each test with one smoke that exists at the service and is already loaded into the store.
// The id has to come from the service first, because loadIntoStore and the paths below are built
// on it.
class NotesTest : public SmokeServiceTest
{
protected:
    NotesTest() : smokeID(addServiceSmoke(u"Brisket"_s)) { loadIntoStore(smokeID); }

    // Notes made here carry no preset and share the time wallNow, so within a test they can't be
    // told apart by time, only by id, text or position.
    cinderly::NewNote note(const QString &text, QList<cinderly::PreparedImage> photos = {})
    {
        return cinderly::NewNote{text, std::nullopt, wallNow, std::move(photos)};
    }
    // The exact path for this smoke. Where an entry's id isn't known before the call, the tests
    // use a pattern with {} in place of the ids instead.
    QString entriesPath() const { return u"api/v1/smokes/"_s + smokeID + u"/entries"_s; }
    cinderly::api::JournalOutbox &outbox() { return *service->journalOutbox(); }
    // Returns a copy taken at the time of the call, so it has to be called again after an
    // operation. A smoke missing from the store gives an empty list rather than an error.
    QList<cinderly::SmokeNote> storedNotes() { return smokeStore.smokes.value(smokeID).smokeNotes; }

    QString smokeID;
};

TEST_F(NotesTest, ANoteWrittenOfflineShowsAtOnceAsPendingEachOnlyOnce)
{
    // One 503 for each of the two adds. Both are used up by then, so the flush further down meets
    // a service that answers.
    cinderlyService.failNext("POST", entriesPath(), {.status = 503, .code = u"unavailable"_s, .times = 2});
    EXPECT_FALSE(run(smokes->addNote(smokeID, note(u"Spritzed"_s, {preparedPhoto(640)}))).sent);
    EXPECT_FALSE(run(smokes->addNote(smokeID, note(u"Wrapped"_s))).sent);
    const QList<cinderly::SmokeNote> notes = storedNotes();
    ASSERT_EQ(notes.size(), 2);
    EXPECT_TRUE(notes[0].isPending);
    EXPECT_TRUE(notes[0].id.startsWith(u"pending-"_s));
    // The size is asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(notes[0].photos.size(), 1);
    EXPECT_TRUE(notes[0].photos[0].hasPendingThumbnail());
    // The thumbnail's bytes travel with the pending photo itself, so it can be shown before the
    // service has a copy.
    EXPECT_FALSE(notes[0].photos[0].pendingThumbnail->isEmpty());
    EXPECT_EQ(smokeStore.pendingNoteCount(), 2);
    EXPECT_TRUE(run(smokes->hasPendingNotes()));

    // Back online: both go, the smoke is read back once, nothing is pending.
    const std::size_t loadsBefore = requestCount("GET", u"api/v1/smokes/"_s + smokeID);
    const cinderly::PendingNotesReport report = run(smokes->flushNotes());
    EXPECT_TRUE(report.isEmpty());
    EXPECT_EQ(requestCount("GET", u"api/v1/smokes/"_s + smokeID) - loadsBefore, 1u);
    EXPECT_EQ(smokeStore.pendingNoteCount(), 0);
    ASSERT_EQ(storedNotes().size(), 2);
    EXPECT_FALSE(storedNotes()[0].isPending);
}

TEST_F(NotesTest, ASentNoteCachesItsPhotosFromWhatWasPrepared)
{
    const cinderly::PreparedImage photo = preparedPhoto(640);
    EXPECT_TRUE(run(smokes->addNote(smokeID, note(u"Bark is set"_s, {photo}))).sent);
    const QList<cinderly::SmokeNote> notes = storedNotes();
    ASSERT_EQ(notes.size(), 1);
    ASSERT_EQ(notes[0].photos.size(), 1);
    // The cache is asked by the photo id in the stored note and must give back exactly the
    // prepared bytes. An image encoded a second time would not be sure to compare equal.
    EXPECT_EQ(photos->cachedData(notes[0].photos[0].id, models::PhotoRendition::display), photo.display);
    EXPECT_EQ(photos->cachedData(notes[0].photos[0].id, models::PhotoRendition::thumb), photo.thumbnail);
    EXPECT_EQ(smokeStore.pendingNoteCount(), 0);
}

TEST_F(NotesTest, ARefusedPhotoIsToldOnceAndNothingIsCached)
{
    cinderlyService.failNext("POST", u"api/v1/smokes/{}/entries/{}/photos"_s,
                             {.status = 413, .code = u"payload_too_large"_s});
    // The note still counts as sent: its text reached the service, and a refused photo doesn't
    // undo that.
    EXPECT_TRUE(run(smokes->addNote(smokeID, note(u"Three"_s, {preparedPhoto(640), preparedPhoto(800), preparedPhoto(960)}))).sent);
    // Three photos were attached, but the user is told once for the note and not once per photo.
    ASSERT_EQ(smokeStore.toasts.size(), 1u);
    EXPECT_EQ(smokeStore.toasts[0].text, u"The photo wasn't added. That photo is too large. Try again."_s);
    EXPECT_EQ(smokeStore.toasts[0].symbol, u"exclamationmark.triangle"_s);
    // The loop looks at whatever photos the stored note ended up with. With none there is nothing
    // to check.
    for (const cinderly::SmokePhoto &photo : storedNotes().value(0).photos)
        EXPECT_FALSE(photos->cachedData(photo.id, models::PhotoRendition::display));
}

TEST_F(NotesTest, RefusalsAreSentencesAndLeaveNothingPending)
{
    // A row without a failure scripts nothing: there the service itself refuses, because it has no
    // smoke with that id.
    struct Row { const char *name; QString smoke; std::optional<devservices::CinderlyDevService::Failure> failure; QString text; };
    const std::vector<Row> rows{
        {"time out of range", smokeID, devservices::CinderlyDevService::Failure{.status = 422, .code = u"entry_time_out_of_range"_s},
         u"That time is too far from the smoke."_s},
        {"smoke deleted elsewhere", u"no-such-smoke"_s, std::nullopt, u"This smoke was deleted."_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.failure)
            cinderlyService.failNext("POST", u"api/v1/smokes/"_s + row.smoke + u"/entries"_s, *row.failure);
        EXPECT_EQ(failureText([&] { run(smokes->addNote(row.smoke, note(u"Late"_s))); }), row.text);
        // Unlike a 503, these answers would be the same on another try, so the note must not stay
        // in the queue.
        EXPECT_TRUE(outbox().pending().empty());
        // This looks at the fixture's own smoke in both rows, so a note meant for the unknown
        // smoke must not turn up here either.
        EXPECT_TRUE(storedNotes().isEmpty());
        EXPECT_EQ(smokeStore.pendingNoteCount(), 0);
    }
}

TEST_F(NotesTest, APendingNoteIsDeletedOnThisDeviceAlone)
{
    cinderlyService.failNext("POST", entriesPath(), {.status = 503, .code = u"unavailable"_s});
    run(smokes->addNote(smokeID, note(u"Offline"_s)));
    const QString pendingID = storedNotes().value(0).id;
    // The service never got this note, so deleting it must not send anything. The count is taken
    // after the failed POST to leave that one out.
    const std::size_t requests = cinderlyService.received().size();
    run(smokes->deleteNote(smokeID, pendingID));
    EXPECT_EQ(cinderlyService.received().size(), requests);
    EXPECT_TRUE(storedNotes().isEmpty());
    EXPECT_TRUE(outbox().pending().empty());
    EXPECT_EQ(smokeStore.pendingNoteCount(), 0);
    // A pending photo id that the queue doesn't hold gives no image, not an error.
    EXPECT_EQ(run(smokes->loadPhoto(u"pending-x"_s, cinderly::PhotoRendition::thumb, smokeID)), std::nullopt);
    EXPECT_EQ(cinderly::SmokeService::outboxPhotos({}).size(), 0u);
}

TEST_F(NotesTest, AFailedDeletionKeepsTheNotesWaitingPhotos)
{
    run(smokes->addNote(smokeID, note(u"Sent"_s)));
    const QString noteID = storedNotes().value(0).id;
    // A photo for the note that could not go yet.
    cinderlyService.failNext("POST", u"api/v1/smokes/{}/entries/{}/photos"_s, {.status = 503, .code = u"unavailable"_s});
    // The photo is queued through the outbox directly, which gives a note the service has together
    // with a photo it doesn't have yet.
    run(outbox().enqueuePhotos(smokeID, noteID, cinderly::SmokeService::outboxPhotos({preparedPhoto(640)})));
    ASSERT_EQ(outbox().pending().size(), 1u);

    cinderlyService.failNext("DELETE", entriesPath() + u'/' + noteID, {.status = 500});
    EXPECT_FALSE(failureText([&] { run(smokes->deleteNote(smokeID, noteID)); }).isEmpty());
    // The waiting photo may go only after the service has deleted the note. Dropped earlier, it
    // would be lost although the note lives on.
    EXPECT_EQ(outbox().pending().size(), 1u);

    // The 500 was scripted for a single request, so the same deletion now succeeds and takes the
    // waiting photo with it.
    run(smokes->deleteNote(smokeID, noteID));
    EXPECT_TRUE(outbox().pending().empty());
    EXPECT_TRUE(storedNotes().isEmpty());
}

TEST_F(NotesTest, ASentNoteNamesTheEntryTheServiceMade)
{
    // Another note at the very same time: the id tells the two apart.
    run(smokes->addNote(smokeID, note(u"Theirs"_s)));
    const cinderly::AddedNote added = run(smokes->addNote(smokeID, note(u"Mine"_s)));
    ASSERT_TRUE(added.sent);
    ASSERT_TRUE(added.entryID);
    const QList<cinderly::SmokeNote> notes = storedNotes();
    // Finding the note by the returned id and then comparing its text proves that the id is the
    // right one. A search by text would find the note whatever id came back.
    const auto mine = std::find_if(notes.cbegin(), notes.cend(), [&](const cinderly::SmokeNote &each) { return each.id == *added.entryID; });
    ASSERT_NE(mine, notes.cend());
    EXPECT_EQ(mine->text, u"Mine"_s);
}

TEST_F(NotesTest, AWaitingPhotoOfASentNoteIsDeletedOnThisDeviceAlone)
{
    run(smokes->addNote(smokeID, note(u"Sent"_s)));
    const QString noteID = storedNotes().value(0).id;
    // One failure for each of the two enqueues below, so that they stay two entries: the first
    // with one photo, the second with two.
    cinderlyService.failNext("POST", u"api/v1/smokes/{}/entries/{}/photos"_s, {.status = 503, .code = u"unavailable"_s, .times = 2});
    run(outbox().enqueuePhotos(smokeID, noteID, cinderly::SmokeService::outboxPhotos({preparedPhoto(640)})));
    run(outbox().enqueuePhotos(smokeID, noteID, cinderly::SmokeService::outboxPhotos({preparedPhoto(640), preparedPhoto(800)})));
    ASSERT_EQ(outbox().pending().size(), 2u);
    // A waiting photo's id is "pending-" plus its key in the outbox. The ids are read before
    // anything is deleted, because the indexes shift once an entry goes.
    const QString alone = u"pending-"_s + outbox().pending().at(0).photos.at(0).key.rawValue();
    const QString ofTwo = u"pending-"_s + outbox().pending().at(1).photos.at(1).key.rawValue();
    // Kept without the prefix, since it is compared with a raw key at the end.
    const QString kept = outbox().pending().at(1).photos.at(0).key.rawValue();
    const std::size_t requests = cinderlyService.received().size();

    run(smokes->deletePhoto(smokeID, alone));
    run(smokes->deletePhoto(smokeID, ofTwo));
    EXPECT_EQ(cinderlyService.received().size(), requests);
    // The first entry lost its last photo and went with it. The second had two, lost one and
    // stays, so 2 entries become 1.
    ASSERT_EQ(outbox().pending().size(), 1u);
    ASSERT_EQ(outbox().pending().front().photos.size(), 1u);
    EXPECT_EQ(outbox().pending().front().photos.front().key.rawValue(), kept);
}

TEST_F(NotesTest, AFlushReportsRefusedNotesByWhatTheyWere)
{
    cinderlyService.failNext("POST", entriesPath(), {.status = 503, .code = u"unavailable"_s, .times = 2});
    // A text of blanks alone gives the report nothing to quote, so this note is expected to be
    // listed as "Photo".
    run(smokes->addNote(smokeID, note(u"  \n"_s, {preparedPhoto(640)})));
    run(smokes->addNote(smokeID, note(u"Too late"_s)));
    // Scripted after both notes are queued: the first two POSTs get 503 and keep them, the flush's
    // two get 422 and refuse them.
    cinderlyService.failNext("POST", entriesPath(), {.status = 422, .code = u"entry_time_out_of_range"_s, .times = 2});
    const cinderly::PendingNotesReport report = run(smokes->flushNotes());
    ASSERT_EQ(report.refused.size(), 2);
    EXPECT_EQ(report.refused[0].text, u"Photo"_s);
    EXPECT_EQ(report.refused[1].text, u"Too late"_s);
    EXPECT_EQ(report.refused[1].reason, u"That time is too far from the smoke."_s);
    // Refused notes leave the queue, so a later flush doesn't report them again.
    EXPECT_EQ(smokeStore.pendingNoteCount(), 0);
}

TEST_F(NotesTest, DeletingASmokeRemovesItAndOnlyItsCachedPhotos)
{
    // The smoke's id is stored along with the photo. That is what lets the deletion find this
    // photo and pass over the one kept for another smoke.
    EXPECT_TRUE(photos->store(jpeg(10, 10), u"mine"_s, models::PhotoRendition::thumb, smokeID));
    EXPECT_TRUE(photos->store(jpeg(10, 10), u"other"_s, models::PhotoRendition::thumb, u"other-smoke"_s));
    run(smokes->deleteSmoke(smokeID));
    EXPECT_FALSE(smokeStore.smokes.contains(smokeID));
    EXPECT_FALSE(photos->cachedData(u"mine"_s, models::PhotoRendition::thumb));
    EXPECT_TRUE(photos->cachedData(u"other"_s, models::PhotoRendition::thumb));
}

// Adds what the edit tests share: a note the service already has, so that changing it goes out as
// a PATCH, and the means to count uploads and inspect the queue.
class NoteEditTest : public NotesTest
{
protected:
    // A sent note with two photos, as the store holds it after the reload.
    cinderly::SmokeNote sentNote(int photoCount)
    {
        QList<cinderly::PreparedImage> prepared;
        for (int index = 0; index < photoCount; ++index)
            prepared.append(preparedPhoto(640));
        // The preset is set here so that an edit without one is a real change.
        run(smokes->addNote(smokeID, cinderly::NewNote{u"Spritzed"_s, cinderly::MarkPreset::spritzed, wallNow, prepared}));
        // Takes the first stored note, which is the new one only while the smoke has no others.
        // Call this before queueAnotherNote.
        return storedNotes().value(0);
    }
    QString notePath(const QString &noteID) const { return entriesPath() + u'/' + noteID; }
    // Removal addresses a photo under its smoke, while an upload goes to a path under the entry.
    QString photoPath(const QString &photoID) const { return u"api/v1/smokes/"_s + smokeID + u"/photos/"_s + photoID; }
    // The keys come in queue order, so comparing two of these lists also notices entries that
    // changed places.
    QStringList pendingKeys()
    {
        QStringList keys;
        for (const cinderly::api::PendingEntry &entry : outbox().pending())
            keys.append(entry.key.rawValue());
        return keys;
    }
    // The pattern counts uploads for all entries, so tests compare it before and after a call or
    // rely on there being no others.
    std::size_t photoUploads() const { return requestCount("POST", u"api/v1/smokes/{}/entries/{}/photos"_s); }
    // A note of the same smoke that could not go yet, so that the queue holds something to lose.
    void queueAnotherNote()
    {
        cinderlyService.failNext("POST", entriesPath(), {.status = 503, .code = u"unavailable"_s});
        // A failed ASSERT leaves this helper, not the test that called it, and it needs a function
        // returning void.
        ASSERT_FALSE(run(smokes->addNote(smokeID, note(u"Offline"_s, {preparedPhoto(320)}))).sent);
        ASSERT_EQ(smokeStore.pendingNoteCount(), 1);
    }
};

TEST_F(NoteEditTest, ATextChangeSendsOneRequestWithoutThePresetLeftOutAndReloadsOnce)
{
    const cinderly::SmokeNote note = sentNote(0);
    const std::size_t loadsBefore = requestCount("GET", u"api/v1/smokes/"_s + smokeID);
    const std::size_t requestsBefore = cinderlyService.received().size();
    // The last two lists are the photos to add and the photos to remove. With both empty the edit
    // comes down to one PATCH and one reload.
    run(smokes->updateNote(smokeID, note.id, u"Wrapped in paper"_s, std::nullopt, wallNow, {}, {}));

    const auto body = lastBody<models::UpdateSmokeEntryRequest>("PATCH", notePath(note.id));
    EXPECT_EQ(body.text, u"Wrapped in paper"_s);
    EXPECT_FALSE(body.preset) << "no preset is left out, never sent as null";
    // The service gets the time as whole milliseconds, so the expected value goes through the same
    // conversion.
    EXPECT_EQ(body.at, models::Timestamp{cinderly::millisecondsSince1970(wallNow)});
    EXPECT_EQ(requestCount("GET", u"api/v1/smokes/"_s + smokeID) - loadsBefore, 1u);
    EXPECT_EQ(cinderlyService.received().size() - requestsBefore, 2u) << "the edit and one load, nothing else";
    EXPECT_EQ(storedNotes().value(0).text, u"Wrapped in paper"_s);
}

TEST_F(NoteEditTest, APhotoTheServiceNoLongerHasCountsAsRemovedAndTheNextIsSent)
{
    const cinderly::SmokeNote note = sentNote(2);
    ASSERT_EQ(note.photos.size(), 2);
    const QString first = note.photos[0].id;
    const QString second = note.photos[1].id;
    // A 404 here means the photo is already gone, which is what the removal wanted, so the edit
    // carries on with the second one.
    cinderlyService.failNext("DELETE", photoPath(first), {.status = 404, .code = u"not_found"_s});
    run(smokes->updateNote(smokeID, note.id, note.text, cinderly::MarkPreset::spritzed, wallNow, {}, note.photos));
    EXPECT_EQ(requestCount("DELETE", photoPath(first)), 1u);
    EXPECT_EQ(requestCount("DELETE", photoPath(second)), 1u);
    // The cached copy goes too, even for the photo whose DELETE was answered with 404.
    EXPECT_FALSE(photos->cachedData(first, models::PhotoRendition::display));
    EXPECT_FALSE(photos->cachedData(second, models::PhotoRendition::display));
}

TEST_F(NoteEditTest, AFailedRemovalEndsTheEditWithTheNewTextSaved)
{
    const cinderly::SmokeNote note = sentNote(2);
    const QString first = note.photos.value(0).id;
    const QString second = note.photos.value(1).id;
    // In contrast to a 404, a 503 doesn't say whether the photo is gone, so the edit must stop and
    // report it.
    cinderlyService.failNext("DELETE", photoPath(first), {.status = 503, .code = u"unavailable"_s});
    const QString failure = failureText([&] {
        run(smokes->updateNote(smokeID, note.id, u"Sauced"_s, std::nullopt, wallNow, {}, note.photos));
    });
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_EQ(requestCount("DELETE", photoPath(second)), 0u) << "the rest are not tried";
    // The photo was not removed, so its cached copy has to stay.
    EXPECT_TRUE(photos->cachedData(first, models::PhotoRendition::display));
    // The text is sent before the photos are removed, so it is saved although the edit failed.
    // Loading the smoke again checks what the service holds, not what the store had.
    EXPECT_EQ(loadIntoStore(smokeID).smokeNotes.value(0).text, u"Sauced"_s);
}

TEST_F(NoteEditTest, PhotosAddedWhileTheServiceIsAwayWaitAndShowAsPending)
{
    const cinderly::SmokeNote note = sentNote(0);
    cinderlyService.failNext("POST", u"api/v1/smokes/{}/entries/{}/photos"_s, {.status = 503, .code = u"unavailable"_s});
    // The reload fails as well, so the pending photo has to reach the store from the outbox and
    // not from a fresh copy of the smoke.
    cinderlyService.failNext("GET", u"api/v1/smokes/"_s + smokeID, {.status = 503, .code = u"unavailable"_s});
    run(smokes->updateNote(smokeID, note.id, note.text, cinderly::MarkPreset::spritzed, wallNow, {preparedPhoto(640)}, {}));
    EXPECT_EQ(outbox().pending().size(), 1u);
    EXPECT_EQ(smokeStore.pendingNoteCount(), 1);
    const QList<cinderly::SmokeNote> notes = storedNotes();
    ASSERT_EQ(notes.size(), 1);
    ASSERT_EQ(notes[0].photos.size(), 1);
    EXPECT_TRUE(notes[0].photos[0].id.startsWith(u"pending-"_s));
    // Photos that wait to be sent are not an error, so nothing is announced.
    EXPECT_TRUE(smokeStore.toasts.empty());
}

// How this device failed to keep what the user wrote, as the store meets it, and what the user reads.
struct StorageFailure
{
    const char *name;
    bool photoFile; // a photo's file, else the queue
    // breakStorage hands this to the journal store as the error for a failing write or save.
    tessel::DomainError error;
    // Empty: the sentence of the call's own for any other cause.
    QString sentence;
};

// The cases shared by the add test and the edit test. ENOSPC and EFBIG read the same to the user,
// and so do a read-only disk and a missing permission. Rows with an empty sentence let each test
// supply its own wording, for a note or for photos. A full queue is no disk error but reaches the
// user by the same route.
const std::vector<StorageFailure> &storageFailures()
{
    static const std::vector<StorageFailure> rows{
        {"a photo file on a full disk", true, tessel::DomainError::fromErrno(ENOSPC),
         u"The disk is full. Nothing was saved. Free up some space and try again."_s},
        {"the queue on a full disk", false, tessel::DomainError::fromErrno(ENOSPC),
         u"The disk is full. Nothing was saved. Free up some space and try again."_s},
        {"the queue past the file size limit", false, tessel::DomainError::fromErrno(EFBIG),
         u"The disk is full. Nothing was saved. Free up some space and try again."_s},
        {"a photo file in a read-only folder", true, tessel::DomainError::fromErrno(EROFS),
         u"Cinderly can't write to its folder on this device. Nothing was saved."_s},
        {"the queue in a folder that may not be written", false,
         tessel::DomainError(tessel::ErrorDomain::file(), tessel::fileWriteNoPermission),
         u"Cinderly can't write to its folder on this device. Nothing was saved."_s},
        {"a photo file that fails otherwise", true, tessel::DomainError(tessel::ErrorDomain::file(), tessel::fileWriteUnknown), {}},
        {"the queue failing otherwise", false, tessel::DomainError::fromErrno(EIO), {}},
        {"the queue full", false, cinderly::api::queueFullError(),
         u"The queue of notes waiting to be sent is full. The queued notes go out when Cinderly is back online."_s},
    };
    return rows;
}

// Makes the next attempt to keep something fail, in one of two places: while a photo's file is
// written or while the queue is saved. It stays in force until mendStorage.
void breakStorage(apitest::FaultyJournalStore &store, const StorageFailure &row)
{
    if (row.photoFile) {
        // The failing write is counted on from those already made: with writes at 5 it becomes 7.
        // An earlier write of the same call can then succeed and leave a file that the call must
        // clear away again.
        store.failWrite = store.writes + 2;
        store.writeFailure = row.error;
    } else {
        store.failSaves = true;
        store.saveFailure = row.error;
    }
}

// Turns both switches off, whichever was on, so that one row's failure can't reach into the next.
// The errors stay set until a later row of the same kind replaces them.
void mendStorage(apitest::FaultyJournalStore &store)
{
    store.failWrite = 0;
    store.failSaves = false;
}

// The note is refused (the outbox keeps every note before sending it), saying why; nothing that
// waited is lost, and the same Add goes through once the disk takes it.
TEST_F(NotesTest, ANoteThisDeviceCannotKeepSaysWhyAndTheSameAddWorksOnceItCan)
{
    // This single 503 is spent on the note that waits. The service would accept the adds in the
    // loop, so their failure comes from this device alone.
    cinderlyService.failNext("POST", entriesPath(), {.status = 503, .code = u"unavailable"_s});
    ASSERT_FALSE(run(smokes->addNote(smokeID, note(u"Waiting"_s))).sent);
    const std::vector<cinderly::api::PendingEntry> waiting = outbox().pending();
    for (const StorageFailure &row : storageFailures()) {
        SCOPED_TRACE(row.name);
        breakStorage(*journalStore, row);
        const std::size_t created = requestCount("POST", entriesPath());
        EXPECT_EQ(failureText([&] { run(smokes->addNote(smokeID, note(u"Wrapped"_s, {preparedPhoto(640)}))); }),
                  row.sentence.isEmpty() ? u"This note could not be saved on this device. Try again."_s : row.sentence);
        mendStorage(*journalStore);
        EXPECT_EQ(requestCount("POST", entriesPath()), created) << "a note not kept here is not sent either";
        // Whole entries are compared, not just their number, so a waiting note that was changed or
        // replaced would show.
        EXPECT_EQ(outbox().pending(), waiting);
    }
    EXPECT_TRUE(run(smokes->addNote(smokeID, note(u"Wrapped"_s, {preparedPhoto(640)}))).sent);
}

TEST_F(NoteEditTest, PhotosThisDeviceCannotKeepEndTheEditWithTheTextSavedAndNothingQueued)
{
    // One photo to begin with, which matters for the count at the end.
    const cinderly::SmokeNote edited = sentNote(1);
    queueAnotherNote();
    const QStringList waiting = pendingKeys();
    // Includes the files of the waiting note's photo, so the check in the loop finds both a lost
    // file and one left over.
    const QStringList waitingFiles = journalStore->inner.fileNames();
    for (const StorageFailure &row : storageFailures()) {
        SCOPED_TRACE(row.name);
        // A different text for each row, so that finding it at the service proves this row's edit
        // arrived and not an earlier one's.
        const QString text = u"Sauced: "_s + QString::fromLatin1(row.name);
        breakStorage(*journalStore, row);
        const std::size_t uploads = photoUploads();
        EXPECT_EQ(failureText([&] {
                      run(smokes->updateNote(smokeID, edited.id, text, std::nullopt, wallNow,
                                             {preparedPhoto(640), preparedPhoto(800)}, {}));
                  }),
                  row.sentence.isEmpty() ? u"These photos could not be saved on this device. Try again."_s : row.sentence);
        mendStorage(*journalStore);

        EXPECT_EQ(photoUploads(), uploads);
        EXPECT_EQ(pendingKeys(), waiting) << "the note that was waiting is still there, and nothing else";
        EXPECT_EQ(journalStore->inner.fileNames(), waitingFiles) << "no photo file is left behind";
        EXPECT_EQ(smokeStore.pendingNoteCount(), 1);
        EXPECT_EQ(smokesArea().find(accountID, smokeID)->entries.front().text, text) << "the text went before the photos";
    }

    // Trying again once the disk takes them: both photos are added, once.
    run(smokes->updateNote(smokeID, edited.id, edited.text, std::nullopt, wallNow, {preparedPhoto(640), preparedPhoto(800)}, {}));
    // The flush also sends the note that had waited through all the failures, which leaves the
    // queue empty.
    EXPECT_TRUE(run(smokes->flushNotes()).isEmpty());
    EXPECT_TRUE(outbox().pending().empty());
    EXPECT_EQ(smokeStore.pendingNoteCount(), 0);
    const QList<cinderly::SmokeNote> notes = loadIntoStore(smokeID).smokeNotes;
    ASSERT_EQ(notes.size(), 2);
    const auto found = std::find_if(notes.cbegin(), notes.cend(), [&](const cinderly::SmokeNote &each) { return each.id == edited.id; });
    ASSERT_NE(found, notes.cend());
    // 1 photo from the start and 2 from the last edit make 3. Any photo that slipped through in a
    // failed round would raise the count.
    EXPECT_EQ(found->photos.size(), 3);
}

TEST_F(NoteEditTest, PhotosForANoteWhoseSmokeIsDeletedMeanwhileEndTheEditAndLeaveNothingQueued)
{
    const cinderly::SmokeNote edited = sentNote(0);
    queueAnotherNote();
    const QStringList waitingFiles = journalStore->inner.fileNames();
    // Deleted from another device once the new text is in, before the photos go up.
    QObject context;
    // With context as the receiver the connection ends with the test body, so the lambda is not
    // called after what it captured is gone.
    QObject::connect(&cinderlyService, &devservices::CinderlyDevService::requestReceived, &context,
                     [&](const devservices::DevRequest &request) {
                         if (request.method == "PATCH")
                             smokesArea().removeSmoke(accountID, smokeID);
                     });
    // Counted after queueAnotherNote, whose own POST must not be taken for a new note.
    const std::size_t notesCreated = requestCount("POST", entriesPath());

    EXPECT_EQ(failureText([&] {
                  run(smokes->updateNote(smokeID, edited.id, u"Sauced"_s, std::nullopt, wallNow,
                                         {preparedPhoto(640), preparedPhoto(800)}, {}));
              }),
              u"This smoke was deleted."_s);
    EXPECT_EQ(requestCount("PATCH", notePath(edited.id)), 1u);
    EXPECT_EQ(photoUploads(), 1u) << "the first refusal settles it for both photos";
    EXPECT_EQ(requestCount("POST", entriesPath()), notesCreated) << "no new note is made in place of the lost one";
    ASSERT_EQ(outbox().pending().size(), 1u);
    // The other note belongs to the same deleted smoke, yet it stays: the edit drops its own entry
    // and doesn't clear the queue.
    EXPECT_EQ(outbox().pending().front().request.text.value_or(QString()), u"Offline"_s);
    EXPECT_EQ(journalStore->inner.fileNames(), waitingFiles) << "the photo files went with the entry";
    EXPECT_EQ(smokeStore.pendingNoteCount(), 1);
}

} // namespace
