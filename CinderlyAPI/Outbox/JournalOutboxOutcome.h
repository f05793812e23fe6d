#pragma once

// What became of one journal entry, and of one flush of the journal outbox. Every outcome carries
// the entry as it was handed to its replay.

#include "CinderlyAPI/Core/APIError.h"
#include "CinderlyAPI/Outbox/PendingEntry.h"

#include "CinderlyModels/Smokes/SmokeEntry.h"

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace cinderly::api {

// A photo the service refused; it has left the queue.
struct JournalDroppedPhoto
{
    PendingPhoto photo;
    APIError error;

    bool operator==(const JournalDroppedPhoto &) const = default;
};

namespace journaloutcome {

// Not stored on this device: nothing is queued.
struct StorageFailed
{
    PendingEntry entry;
    bool operator==(const StorageFailed &) const = default;
};
// On the service with every photo that could go; it has left the queue. `created` is the journal
// entry this replay made (none when it existed before), `photos` those it uploaded, in order.
struct Sent
{
    PendingEntry entry;
    std::optional<models::SmokeEntry> created;
    std::vector<models::SmokePhoto> photos;
    std::vector<JournalDroppedPhoto> dropped;
    bool operator==(const Sent &) const = default;
};
// Stays queued for a later replay; `photos` went up before it stopped.
struct Queued
{
    PendingEntry entry;
    std::vector<models::SmokePhoto> photos;
    std::vector<JournalDroppedPhoto> dropped;
    bool operator==(const Queued &) const = default;
};
// The smoke is gone from the service; the entry has left the queue.
struct SmokeDeleted
{
    PendingEntry entry;
    bool operator==(const SmokeDeleted &) const = default;
};
// The service refused to create the entry; it has left the queue.
struct Rejected
{
    PendingEntry entry;
    APIError error;
    bool operator==(const Rejected &) const = default;
};
// No longer queued, already being sent, or discarded while it was.
struct Discarded
{
    PendingEntry entry;
    bool operator==(const Discarded &) const = default;
};

// Its own fields cannot form a request of its replay; it has left the queue with its photo files.
// `reason` is this side's, for a log line: the service never saw it.
struct Unsendable
{
    PendingEntry entry;
    QString reason;
    bool operator==(const Unsendable &) const = default;
};

} // namespace journaloutcome

using JournalOutboxOutcome =
    std::variant<journaloutcome::StorageFailed, journaloutcome::Sent, journaloutcome::Queued, journaloutcome::SmokeDeleted,
                 journaloutcome::Rejected, journaloutcome::Discarded, journaloutcome::Unsendable>;

struct JournalFlushReport
{
    struct SentEntry
    {
        PendingEntry entry;
        std::optional<models::SmokeEntry> created;
        std::vector<models::SmokePhoto> photos;
        bool operator==(const SentEntry &) const = default;
    };

    // Storage failed and the flush stopped at once.
    bool storageFailed = false;
    // In replay order.
    std::vector<SentEntry> sent;
    std::vector<PendingEntry> smokeDeleted;
    std::vector<std::pair<PendingEntry, APIError>> rejected;
    // Entries taken out with their files because their own fields cannot form a request, found when
    // the queue was loaded or before sending, with the reason.
    std::vector<std::pair<PendingEntry, QString>> unsendable;
    // From sent entries and from entries still queued.
    std::vector<JournalDroppedPhoto> droppedPhotos;
    // Entries queued when the flush ended; 0 when storage failed.
    qint64 remaining = 0;

    bool operator==(const JournalFlushReport &) const = default;
};

} // namespace cinderly::api
