/*
 * Keeps cook marks in a stored queue and sends them to the service, removing each one once its
 * fate is settled. A new mark is appended and saved before it is sent, while a flush saves first
 * and then walks a copy of the queue. Both paths end in send(), which turns the service's answer
 * into an outcome and updates the queue through remove(). They share m_pending, the queue in
 * memory, and m_sending, which keeps a flush off marks already on their way. A failed load sets
 * m_unreadable, which blocks queueing, flushing and saving until discardAll() clears it.
 */
#include "CinderlyAPI/Outbox/MarkOutbox.h"

#include "CinderlyAPI/Outbox/OutboxFailure.h"
#include "CinderlyAPI/Outbox/OutboxLog.h"
#include "CinderlyAPI/Outbox/OutboxQueueFile.h"
#include "CinderlyAPI/Outbox/UnsendableItems.h"

#include "Platform/Tasks/TaskHandle.h"

#include "TesselCore/TesselLogger.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace cinderly::api {

MarkOutbox::MarkOutbox(CinderlyClient client, std::shared_ptr<MarkOutboxStore> store)
    : m_client(std::move(client))
    , m_store(std::move(store))
{
    static const OutboxQueueFailureText text{
        u"The mark queue cannot be read; it is kept as it is and no mark is queued in this run."_s,
        u"mark_queue_load_failed"_s};
    // If load() throws, the assignment does not happen and m_pending stays empty.
    m_unreadable = !loadOutboxQueue([&] { m_pending = m_store->load(); }, m_storageIssue, m_client, text);
    if (m_unreadable)
        return;
    // Asked after load(), because the answer describes the last load.
    m_setAsideQueue = m_store->setAsideQueue();
    takeOutUnsendable();
}

void MarkOutbox::takeOutUnsendable()
{
    // The stable form keeps the order of the marks that can be sent. A queue of A, X, B with X
    // unsendable becomes A, B, X, and `found` points at X.
    const auto found = std::stable_partition(m_pending.begin(), m_pending.end(),
                                      [](const PendingMark &mark) { return !unsendableReason(mark); });
    for (auto mark = found; mark != m_pending.end(); ++mark) {
        // Worked out again because the predicate kept only a yes or no, and before the mark is
        // moved from below.
        QString reason = *unsendableReason(*mark);
        outboxLog().error(u"Queued mark %1 cannot be sent and leaves the queue: %2"_s.arg(mark->key.logHash(), reason));
        m_unsendable.emplace_back(std::move(*mark), std::move(reason));
    }
    // With nothing taken out, the stored queue is already right and needs no write.
    if (found == m_pending.end())
        return;
    m_pending.erase(found, m_pending.end());
    save();
}

MarkOutbox::~MarkOutbox()
{
    // The running tasks use this object's members, so they are ended before those members are
    // destroyed.
    m_tasks.close();
}

platform::Task<MarkOutboxOutcome> MarkOutbox::enqueue(QString cookID, models::CreateMarkRequest request, IdempotencyKey key)
{
    PendingMark mark{std::move(key), std::move(cookID), std::move(request), models::Timestamp::now()};
    // The captured mark is copied into enqueueHere()'s own parameter, so the running work does not
    // rely on the lambda staying alive.
    auto run = [this, mark = std::move(mark)] { return enqueueHere(mark); };
    const platform::TaskHandle<Outcome> handle = platform::launch(m_tasks, std::move(run));
    co_return co_await handle;
}

platform::Task<MarkFlushReport> MarkOutbox::flush()
{
    auto run = [this] { return runFlush(); };
    co_return co_await m_flush.joinOrStart(m_tasks, std::move(run));
}

// Does not call back a request already under way. That send still runs to its end and reports its
// outcome, and its own remove() then finds nothing to erase.
bool MarkOutbox::discard(const IdempotencyKey &key)
{
    return remove(key);
}

bool MarkOutbox::discardAll()
{
    static const OutboxQueueFailureText text{u"The mark queue could not be emptied."_s, u"mark_queue_save_failed"_s};
    // Cleared whether or not the store can be emptied below, so the outbox takes new marks again
    // either way.
    m_unreadable = false;
    m_pending.clear();
    m_setAsideQueue.reset();
    return saveOutboxQueue([&] { m_store->clear(); }, 0, m_storageIssue, m_client, text);
}

platform::Task<MarkOutboxOutcome> MarkOutbox::enqueueHere(PendingMark mark)
{
    if (m_unreadable)
        co_return markoutcome::StorageFailed{std::move(mark)};
    if (const PendingMark *held = queued(mark.key)) {
        // A copy, because `held` points into m_pending and send() may erase that very element.
        PendingMark same = *held;
        if (m_sending.contains(same.key.rawValue()))
            co_return markoutcome::Queued{std::move(same)};
        co_return co_await send(std::move(same));
    }
    // Added before the save because save() writes the whole of m_pending; a failed save takes it
    // out again.
    m_pending.push_back(mark);
    if (!save()) {
        // Not on disk means not queued: the caller tells the user so, and a retry must not find
        // this one still waiting to be sent as well.
        std::erase_if(m_pending, [&](const PendingMark &queued) { return queued.key == mark.key; });
        co_return markoutcome::StorageFailed{std::move(mark)};
    }
    co_return co_await send(std::move(mark));
}

platform::Task<MarkOutboxOutcome> MarkOutbox::send(PendingMark mark)
{
    if (std::optional<QString> reason = unsendableReason(mark)) {
        outboxLog().error(u"Queued mark %1 cannot be sent and leaves the queue: %2"_s.arg(mark.key.logHash(), *reason));
        remove(mark.key);
        co_return markoutcome::Unsendable{std::move(mark), std::move(*reason)};
    }
    // Kept apart from `mark` so the same string is taken out afterwards. The catch-all below makes
    // sure a failed request reaches that line too; a key left in the set would make later flushes
    // skip the mark.
    const QString sendingKey = mark.key.rawValue();
    m_sending.insert(sendingKey);
    std::optional<models::Mark> created;
    std::exception_ptr failure;
    try {
        created = co_await m_client.createMark(mark.cookID, mark.request, mark.key);
    } catch (...) {
        failure = std::current_exception();
    }
    m_sending.remove(sendingKey);

    if (created) {
        // Comes before the move, which would empty the key it needs. If the write fails, the mark
        // is still gone from memory and the next save that succeeds records it; after a restart
        // before that, it would go out again under the same key.
        remove(mark.key);
        co_return markoutcome::Sent{std::move(mark), std::move(*created)};
    }
    OutboxFailure verdict = OutboxFailure::classify(failure, false);
    switch (verdict.verdict) {
    case OutboxFailure::Verdict::refused:
        remove(mark.key);
        co_return markoutcome::Rejected{std::move(mark), std::move(*verdict.refusal)};
    case OutboxFailure::Verdict::gone:
        remove(mark.key);
        co_return markoutcome::CookDeleted{std::move(mark)};
    // Nothing is removed, so the mark keeps its place in the queue and its key for the next
    // attempt.
    case OutboxFailure::Verdict::keep:
        break;
    }
    co_return markoutcome::Queued{std::move(mark)};
}

platform::Task<MarkFlushReport> MarkOutbox::runFlush()
{
    FlushReport report;
    // Also writes what an earlier failed save left only in memory.
    if (m_unreadable || !save()) {
        report.storageFailed = true;
        co_return report;
    }
    // Handed over only after the save succeeded, so a flush that fails at storage leaves them for
    // the next report.
    report.unsendable = std::exchange(m_unsendable, {});
    // A copy, since send() erases from m_pending during the loop. Marks queued after this point
    // are not in it; their own enqueue sends them.
    const std::vector<PendingMark> marks = m_pending;
    for (const PendingMark &mark : marks) {
        // Discarded since the flush began, or being sent by its enqueue right now.
        if (!queued(mark.key) || m_sending.contains(mark.key.rawValue()))
            continue;
        Outcome outcome = co_await send(mark);
        if (auto *sent = std::get_if<markoutcome::Sent>(&outcome)) {
            report.sent.emplace_back(std::move(sent->mark), std::move(sent->created));
        } else if (auto *gone = std::get_if<markoutcome::CookDeleted>(&outcome)) {
            report.cookDeleted.push_back(std::move(gone->mark));
        } else if (auto *rejected = std::get_if<markoutcome::Rejected>(&outcome)) {
            report.rejected.emplace_back(std::move(rejected->mark), std::move(rejected->error));
        } else if (auto *unsendable = std::get_if<markoutcome::Unsendable>(&outcome)) {
            report.unsendable.emplace_back(std::move(unsendable->mark), std::move(unsendable->reason));
        } else {
            // Kept: the marks behind it keep their order and wait for the next flush.
            break;
        }
    }
    // With five marks queued, two sent and the third kept, this is 3: the kept one and the two
    // behind it.
    report.remaining = qint64(m_pending.size());
    co_return report;
}

bool MarkOutbox::remove(const IdempotencyKey &key)
{
    std::erase_if(m_pending, [&](const PendingMark &mark) { return mark.key == key; });
    return save();
}

bool MarkOutbox::save()
{
    static const OutboxQueueFailureText text{u"The mark queue could not be written."_s, u"mark_queue_save_failed"_s};
    // Stops before the store is touched, which also covers a discard() made while the queue is
    // unreadable.
    if (m_unreadable)
        return false;
    return saveOutboxQueue([&] { m_store->save(m_pending); }, qsizetype(m_pending.size()), m_storageIssue, m_client, text);
}

// The pointer is good only until m_pending next changes, so copy the mark before any save, removal
// or co_await that follows.
const PendingMark *MarkOutbox::queued(const IdempotencyKey &key) const
{
    const auto found = std::find_if(m_pending.begin(), m_pending.end(), [&](const PendingMark &mark) { return mark.key == key; });
    return found == m_pending.end() ? nullptr : &*found;
}

} // namespace cinderly::api
