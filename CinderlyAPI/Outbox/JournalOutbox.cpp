/*
 * Holds the journal queue in memory and writes it whole to the store after a change. Construction
 * loads it, drops photos with foreign file names and takes out entries that cannot be sent. Later
 * steps receive entries as copies and find the queued one by its key, so the key is what
 * identifies an entry while its other fields change. They change m_pending first and then call
 * save(), which does nothing while the queue is unreadable; storeEntry() leaves saving to its
 * caller.
 */
#include "CinderlyAPI/Outbox/JournalOutbox.h"

#include "CinderlyAPI/Outbox/OutboxLog.h"
#include "CinderlyAPI/Outbox/OutboxQueueFile.h"
#include "CinderlyAPI/Outbox/UnsendableItems.h"

#include "TesselCore/TesselLogger.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

// Drops the photos whose file names the outbox would not make, so that no name from the shared
// queue file ever reaches the file system.
void dropForeignPhotoNames(std::vector<PendingPhoto> &photos, const PendingEntry &entry)
{
    const auto foreign = [](const PendingPhoto &photo) { return !photo.hasOutboxFileNames(); };
    const auto dropped = std::erase_if(photos, foreign);
    if (dropped > 0)
        outboxLog().error(u"Dropped %1 queued photo(s) of journal entry %2 whose file names the outbox does not make."_s
                              .arg(dropped)
                              .arg(entry.key.logHash()));
}

} // namespace

// Loading runs in the body, when all members, including those declared after the store, are
// initialised.
JournalOutbox::JournalOutbox(CinderlyClient client, std::shared_ptr<JournalOutboxStore> store)
    : m_client(std::move(client))
    , m_store(std::move(store))
{
    loadPending();
}

JournalOutbox::~JournalOutbox()
{
    // Ends the replays while the members they work on still exist; members are destroyed only
    // after this body.
    m_tasks.close();
}

void JournalOutbox::loadPending()
{
    static const OutboxQueueFailureText text{
        u"The journal queue cannot be read; it is kept as it is and no note is queued in this run."_s,
        u"note_queue_load_failed"_s};
    m_unreadable = !loadOutboxQueue([&] { m_pending = m_store->load(); }, m_storageIssue, m_client, text);
    // Stops before anything below can change or save a queue that was never read.
    if (m_unreadable)
        return;
    m_setAsideQueue = m_store->setAsideQueue();
    // Both lists are checked, since rekey() can move uploaded photos back among those to send. The
    // cleaned lists reach the file with the next save.
    for (PendingEntry &entry : m_pending) {
        dropForeignPhotoNames(entry.photos, entry);
        if (entry.uploadedPhotos)
            dropForeignPhotoNames(*entry.uploadedPhotos, entry);
    }
    // Walks a copy because takeOutIfUnsendable() erases from m_pending, which would invalidate a
    // loop over it.
    std::vector<PendingEntry> loaded = m_pending;
    for (const PendingEntry &entry : loaded) {
        if (std::optional<QString> reason = takeOutIfUnsendable(entry))
            m_unsendable.emplace_back(entry, std::move(*reason));
    }
}

std::optional<QString> JournalOutbox::takeOutIfUnsendable(const PendingEntry &entry)
{
    std::optional<QString> reason = unsendableReason(entry);
    if (!reason)
        return std::nullopt;
    outboxLog().error(u"Queued journal entry %1 cannot be sent and leaves the queue: %2"_s.arg(entry.key.logHash(), *reason));
    remove(entry);
    return reason;
}

std::optional<QByteArray> JournalOutbox::photoData(const PendingPhoto &photo, bool thumbnail) const
{
    try {
        return m_store->readFile(thumbnail ? photo.thumbFile : photo.displayFile);
    } catch (const std::exception &) {
        // A missing or unreadable file counts as no picture, not as an error for the caller.
        return std::nullopt;
    }
}

void JournalOutbox::discard(const QString &key)
{
    const auto found = std::find_if(m_pending.begin(), m_pending.end(),
                                    [&](const PendingEntry &entry) { return entry.key.rawValue() == key; });
    if (found == m_pending.end())
        return;
    // The mark is kept by key, apart from the queue, so the replay can still find it once the
    // entry has left m_pending.
    if (m_sending.contains(key))
        m_cancelled.insert(key);
    // Passes a copy: remove() compares keys while erasing from m_pending, and a reference into
    // that vector would change under it.
    remove(PendingEntry(*found));
}

void JournalOutbox::discardAll()
{
    // Cleared so that save() works again after an unreadable load.
    m_unreadable = false;
    m_storageIssue.reset();
    // Entries being sent are marked as cancelled, as in discard(). The store removes the photo
    // files together with the queue, so no entry needs separate removal.
    m_cancelled.unite(m_sending);
    m_pending.clear();
    m_store->removeAll();
}

bool JournalOutbox::save()
{
    static const OutboxQueueFailureText text{u"The journal queue could not be written."_s, u"note_queue_save_failed"_s};
    if (m_unreadable)
        return false;
    return saveOutboxQueue([&] { m_store->save(m_pending); }, qsizetype(m_pending.size()), m_storageIssue, m_client, text);
}

PendingEntry JournalOutbox::storeEntry(PendingEntry entry, const std::vector<OutboxPhoto> &photos)
{
    entry.photos.clear();
    entry.uploadedPhotos.reset();
    for (const OutboxPhoto &photo : photos) {
        const IdempotencyKey photoKey = IdempotencyKey::makeRandom();
        PendingPhoto stored{photoKey,
                            PendingPhoto::displayFileName(entry.key, photoKey),
                            PendingPhoto::thumbFileName(entry.key, photoKey),
                            photo.width,
                            photo.height,
                            photo.thumbWidth,
                            photo.thumbHeight};
        // Files are written before the entry is queued, so the queue never names a photo whose
        // write failed. If the second photo's thumbnail fails, its display file and both files of
        // the first photo are removed.
        try {
            m_store->writeFile(photo.display, stored.displayFile);
            m_store->writeFile(photo.thumb, stored.thumbFile);
        } catch (...) {
            removeFilesOf(stored);
            for (const PendingPhoto &written : entry.photos)
                removeFilesOf(written);
            throw;
        }
        entry.photos.push_back(std::move(stored));
    }
    m_pending.push_back(entry);
    return entry;
}

// False can also mean that the save failed; the entry in memory has been replaced by then.
bool JournalOutbox::replace(const PendingEntry &entry)
{
    PendingEntry *found = queued(entry.key);
    if (!found)
        return false;
    *found = entry;
    return save();
}

PendingEntry JournalOutbox::rekey(const PendingEntry &entry)
{
    PendingEntry renewed = entry;
    renewed.key = IdempotencyKey::makeRandom();
    renewed.entryID.reset();
    // The lost entry took its photos with it: they go again, under keys the service has not seen.
    std::vector<PendingPhoto> again = entry.uploadedPhotos.value_or(std::vector<PendingPhoto>());
    for (PendingPhoto &photo : again)
        photo.key = IdempotencyKey::makeRandom();
    // With uploaded photos A and B and C still waiting, the new list is A, B, C: A and B have new
    // keys, C keeps its own.
    renewed.photos.insert(renewed.photos.begin(), again.begin(), again.end());
    renewed.uploadedPhotos.reset();

    if (PendingEntry *found = queued(entry.key))
        *found = renewed;
    else
        m_pending.push_back(renewed);
    save();
    return renewed;
}

bool JournalOutbox::remove(const PendingEntry &entry)
{
    // The queued entry is preferred for its photo list, since the copy handed in may be older.
    // When nothing is queued under the key, the copy's own files are removed.
    const PendingEntry *found = queued(entry.key);
    for (const PendingPhoto &photo : (found ? *found : entry).photosWithFiles())
        removeFilesOf(photo);
    std::erase_if(m_pending, [&](const PendingEntry &each) { return each.key == entry.key; });
    // The result tells only whether the queue was written; the entry has left memory either way.
    return save();
}

// The pointer leads into m_pending and holds only until an entry is added or erased.
PendingEntry *JournalOutbox::queued(const IdempotencyKey &key)
{
    const auto found = std::find_if(m_pending.begin(), m_pending.end(), [&](const PendingEntry &entry) { return entry.key == key; });
    return found == m_pending.end() ? nullptr : &*found;
}

void JournalOutbox::removeFilesOf(const PendingPhoto &photo)
{
    m_store->removeFile(photo.displayFile);
    m_store->removeFile(photo.thumbFile);
}

} // namespace cinderly::api
