#pragma once

#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Core/OutboxStorageIssue.h"
#include "CinderlyAPI/Outbox/JournalOutboxOutcome.h"
#include "CinderlyAPI/Outbox/JournalOutboxStore.h"
#include "CinderlyAPI/Outbox/OutboxPhoto.h"
#include "CinderlyAPI/Outbox/PendingEntry.h"

#include "Platform/Tasks/SharedResult.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qset.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace cinderly::api {

// Journal entries (notes, with or without photos) kept on disk until the service has accepted
// them, so that a note survives being offline, a failing service or a restart. Every queued entry
// and every queued photo carries its own idempotency key from the moment it is queued, and each
// replay sends the same key again.
//
// A queue file that was read whole but does not decode is set aside by the store and the queue
// starts afresh. A queue that could not be read is never overwritten: the outbox is then
// unreadable for this run, writes nothing and refuses every new entry until discardAll() removes
// the folder. Photo file names read
// back from the queue are used only when they are names the outbox makes; a photo whose names are
// not is dropped, with a log line.
//
// An entry whose own fields cannot form its requests (a damaged queue file) is taken out with its
// files when the queue is loaded or before it is sent, and reported as unsendable rather than
// failing every flush.
//
// A replay creates the entry (unless it exists), then uploads its photos one at a time, each
// under its own key. A failure keeps the entry, drops it as refused, or treats its smoke as gone;
// an entry the service lost while its smoke remains is created once more under a new key, with
// every photo. A photo's files stay until its entry is done.
//
// Lives on one thread. Replays run as the outbox's own tasks, so a caller that stops waiting does
// not stop one halfway, and destroying the outbox ends them; other operations run while a replay
// waits for the service. One flush runs at a time: a second call joins it. An entry discarded
// while it is sent is removed at once, and its replay undoes on the service what it created.
class JournalOutbox
{
public:
    using Outcome = JournalOutboxOutcome;
    using FlushReport = JournalFlushReport;
    using DroppedPhoto = JournalDroppedPhoto;

    // Loads the queue at once; a failed load leaves the outbox unreadable, says so in the log, sets
    // storageIssue() and reports "note_queue_load_failed".
    JournalOutbox(CinderlyClient client, std::shared_ptr<JournalOutboxStore> store);
    ~JournalOutbox();
    JournalOutbox(const JournalOutbox &) = delete;
    JournalOutbox &operator=(const JournalOutbox &) = delete;

    // In the order of queueing.
    const std::vector<PendingEntry> &pending() const { return m_pending; }
    // The last storage failure; none after a save succeeds.
    const std::optional<OutboxStorageIssue> &storageIssue() const { return m_storageIssue; }
    bool isUnreadable() const { return m_unreadable; }
    // Where the load kept a queue file that did not decode, the first time it is asked: the user is
    // told once that the notes in it were kept aside.
    std::optional<QString> takeSetAsideQueue() { return std::exchange(m_setAsideQueue, std::nullopt); }

    // Queues a new note under the key the caller made for it, then sends it at once. A note whose
    // queue or photos could not be written is not queued at all: storageFailed. So is one the full
    // queue turns away (isQueueFull(storageIssue())); the notes queued before it stay. A key already
    // queued is the same note, queued before a restart: the queued entry is sent (or left to the
    // replay under way) with what it holds, and nothing is queued twice.
    platform::Task<Outcome> enqueue(QString smokeID, models::CreateSmokeEntryRequest request,
                                    std::vector<OutboxPhoto> photos, IdempotencyKey key);
    // Queues photos for a journal entry that exists on the service, then sends them at once.
    platform::Task<Outcome> enqueuePhotos(QString smokeID, QString entryID, std::vector<OutboxPhoto> photos);
    // Replays the queued entries in order and stops at the first one that stays queued: the later
    // ones wait for the next flush.
    platform::Task<FlushReport> flush();

    // The bytes of a queued photo's display rendition or thumbnail; none when they cannot be read.
    std::optional<QByteArray> photoData(const PendingPhoto &photo, bool thumbnail) const;
    // Removes the entry with that key and its photo files at once. A replay sending it meanwhile
    // undoes on the service what it created.
    void discard(const QString &key);
    // Removes everything, an unreadable queue too; the queue file is written again at the next change.
    void discardAll();

    // The steps replays are made of, each saving the queue but storeEntry().

    // Writes the queue; false, with storageIssue() and "note_queue_save_failed", when it could not,
    // and always while the outbox is unreadable.
    bool save();
    // Writes the photos' files under new keys and appends the entry with them to the queue, without
    // saving. A failed write removes every file this call wrote and rethrows; nothing is queued.
    PendingEntry storeEntry(PendingEntry entry, const std::vector<OutboxPhoto> &photos);
    // Puts the entry in place of the queued one with its key; false when there is none.
    bool replace(const PendingEntry &entry);
    // The entry under a new key, without an entry id, in place of the one with the old key (or
    // appended). Photos already uploaded to the lost entry go to the front of its photos again,
    // each under a new key. File names stay as they are.
    PendingEntry rekey(const PendingEntry &entry);
    // Removes the queued entry with the key and every file of its photos.
    bool remove(const PendingEntry &entry);

private:
    platform::Task<Outcome> enqueueHere(PendingEntry entry, std::vector<OutboxPhoto> photos);
    // One replay, unless the entry is no longer queued or is being sent already.
    platform::Task<Outcome> send(PendingEntry entry, bool retried);
    platform::Task<Outcome> replay(PendingEntry handed, bool retried);
    // Takes the entry out with its files when its own fields cannot form its next request.
    std::optional<QString> takeOutIfUnsendable(const PendingEntry &entry);
    platform::Task<Outcome> finishCancelled(PendingEntry handed, PendingEntry entry,
                                            std::optional<models::SmokeEntry> created,
                                            std::vector<models::SmokePhoto> uploaded);
    platform::Task<FlushReport> runFlush();
    void loadPending();
    PendingEntry *queued(const IdempotencyKey &key);
    void removeFilesOf(const PendingPhoto &photo);

    CinderlyClient m_client;
    std::shared_ptr<JournalOutboxStore> m_store;
    std::vector<PendingEntry> m_pending;
    std::optional<OutboxStorageIssue> m_storageIssue;
    bool m_unreadable = false;
    std::optional<QString> m_setAsideQueue;
    // Keys of the entries a replay is sending, and of those discarded while it did.
    QSet<QString> m_sending;
    QSet<QString> m_cancelled;
    // Taken out when the queue was loaded; the next flush reports them.
    std::vector<std::pair<PendingEntry, QString>> m_unsendable;
    platform::SharedResult<FlushReport> m_flush;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly::api
