#pragma once

#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Core/OutboxStorageIssue.h"
#include "CinderlyAPI/Outbox/MarkOutboxOutcome.h"
#include "CinderlyAPI/Outbox/MarkOutboxStore.h"

#include "Platform/Tasks/SharedResult.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qset.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace cinderly::api {

// Cook marks kept on disk until the service has them. A new mark gets its own idempotency key (or
// the one its caller made from what it carries out), is written to the queue and only then sent;
// one that cannot be sent stays queued and goes again, with the same key, in a later flush. Marks the service refuses, or whose cook is gone, leave the
// queue and are reported.
//
// A queue file that was read whole but does not decode is set aside by the store and the queue
// starts afresh. A queue that could not be read is never overwritten: the outbox is then
// unreadable for this run, refuses every new mark and writes nothing until discardAll().
//
// A mark whose own fields cannot form its request (a damaged queue file) is taken out when the
// queue is loaded or before it is sent, and reported as unsendable rather than failing every flush.
//
// Lives on one thread. Its sends run as its own tasks, so a caller that stops waiting does not stop
// a send halfway, and destroying the outbox ends them. One flush runs at a time: a second call
// joins it. A mark discarded while a flush runs is not sent by it.
class MarkOutbox
{
public:
    using Outcome = MarkOutboxOutcome;
    using FlushReport = MarkFlushReport;

    // Loads the queue at once; a failed load leaves the outbox unreadable, says so in the log, sets
    // storageIssue() and reports "mark_queue_load_failed".
    MarkOutbox(CinderlyClient client, std::shared_ptr<MarkOutboxStore> store);
    ~MarkOutbox();
    MarkOutbox(const MarkOutbox &) = delete;
    MarkOutbox &operator=(const MarkOutbox &) = delete;

    // Oldest first.
    const std::vector<PendingMark> &pending() const { return m_pending; }
    // The last failed load or save; none after a save succeeds.
    const std::optional<OutboxStorageIssue> &storageIssue() const { return m_storageIssue; }
    bool isUnreadable() const { return m_unreadable; }
    // Where the load kept a queue file that did not decode, the first time it is asked.
    std::optional<QString> takeSetAsideQueue() { return std::exchange(m_setAsideQueue, std::nullopt); }

    // Queues the mark under its key, then sends it at once. A mark whose queue could not be
    // written is not queued at all: storageFailed. So is one the full queue turns away
    // (isQueueFull(storageIssue())); the marks queued before it stay and go out as ever. A key
    // already queued is the same mark, queued before a restart: the queued one is sent (or left
    // to the send under way), and nothing is queued twice.
    platform::Task<Outcome> enqueue(QString cookID, models::CreateMarkRequest request,
                                    IdempotencyKey key = IdempotencyKey::makeRandom());
    // Sends the queued marks oldest first, one at a time, and stops at the first one that stays
    // queued: the later ones wait for the next flush.
    platform::Task<FlushReport> flush();
    // True when the queue was written afterwards, even when no mark had the key.
    bool discard(const IdempotencyKey &key);
    // Empties the queue, the unreadable one too, and removes the queues set aside; true when the
    // empty queue was written and none set aside is left.
    bool discardAll();

private:
    platform::Task<Outcome> enqueueHere(PendingMark mark);
    platform::Task<Outcome> send(PendingMark mark);
    // Takes out the loaded marks that can never be sent, for the next flush to report.
    void takeOutUnsendable();
    platform::Task<FlushReport> runFlush();
    bool remove(const IdempotencyKey &key);
    bool save();
    const PendingMark *queued(const IdempotencyKey &key) const;

    CinderlyClient m_client;
    std::shared_ptr<MarkOutboxStore> m_store;
    std::vector<PendingMark> m_pending;
    std::optional<OutboxStorageIssue> m_storageIssue;
    bool m_unreadable = false;
    std::optional<QString> m_setAsideQueue;
    // Keys of the marks a send is waiting on; a flush leaves them to it.
    QSet<QString> m_sending;
    // Taken out when the queue was loaded; the next flush reports them.
    std::vector<std::pair<PendingMark, QString>> m_unsendable;
    platform::SharedResult<FlushReport> m_flush;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly::api
