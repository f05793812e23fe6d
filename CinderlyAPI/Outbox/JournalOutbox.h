#pragma once

#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Core/OutboxStorageIssue.h"
#include "CinderlyAPI/Outbox/JournalOutboxStore.h"
#include "CinderlyAPI/Outbox/OutboxPhoto.h"
#include "CinderlyAPI/Outbox/PendingEntry.h"

#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qset.h>

#include <memory>
#include <optional>
#include <vector>

namespace cinderly::api {

// Journal entries (notes, with or without photos) kept on disk until the service has accepted
// them, so that a note survives being offline, a failing service or a restart. Every queued entry
// and every queued photo carries its own idempotency key from the moment it is queued, and each
// replay sends the same key again.
//
// A queue that could not be loaded is never overwritten: the outbox is then unreadable, writes
// nothing and refuses every new entry until discardAll() removes the folder. Photo file names read
// back from the queue are used only when they are names the outbox makes; a photo whose names are
// not is dropped, with a log line.
//
// Lives on one thread; every operation here runs without suspending.
class JournalOutbox
{
public:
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
    void loadPending();
    PendingEntry *queued(const IdempotencyKey &key);
    void removeFilesOf(const PendingPhoto &photo);

    CinderlyClient m_client;
    std::shared_ptr<JournalOutboxStore> m_store;
    std::vector<PendingEntry> m_pending;
    std::optional<OutboxStorageIssue> m_storageIssue;
    bool m_unreadable = false;
    // Keys of the entries a replay is sending, and of those discarded while it did.
    QSet<QString> m_sending;
    QSet<QString> m_cancelled;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly::api
