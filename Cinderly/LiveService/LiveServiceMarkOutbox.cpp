// Marks written through the mark outbox: shown at once, as pending while they wait on this device,
// and replaced by the service's marks when a flush sends them.

#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/Domain/MarkPreset.h"
#include "Cinderly/LiveService/CookConversions.h"
#include "Cinderly/LiveService/RecordConversions.h"
#include "Cinderly/LiveService/ServiceFailures.h"
#include "Cinderly/LiveService/SmokeServiceHooks.h"

#include "CinderlyAPI/Outbox/JournalOutbox.h"
#include "CinderlyAPI/Outbox/MarkOutbox.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// A queued mark's local id is this prefix followed by the raw value of its idempotency key, so key
// "k1" gives "pending-k1". The flush rebuilds that id to find the mark, and deleteMark cuts the
// prefix off to get the key back, so the text must stay equal to the prefix used there.
const QString queuedMarkPrefix = u"pending-"_s;

Mark makePendingMark(const api::PendingMark &pending)
{
    Mark mark;
    mark.id = queuedMarkPrefix + pending.key.rawValue();
    // A request without its own time falls back to the moment it was queued, so the mark still has
    // a place in the time order.
    mark.time = pending.request.at ? pending.request.at->date() : pending.queuedAt.date();
    mark.kind = pending.request.kind.rawValue;
    mark.text = pending.request.text.value_or(QString());
    mark.foodItemID = pending.request.foodItemId;
    mark.isPending = true;
    return mark;
}

} // namespace

// Filters the outbox by cook and converts what is left. Without an outbox the list is empty, the
// same answer as for a cook with nothing waiting.
QList<Mark> LiveService::pendingMarks(const QString &cookID) const
{
    QList<Mark> marks;
    if (!m_markOutbox)
        return marks;
    for (const api::PendingMark &pending : m_markOutbox->pending()) {
        if (pending.cookID == cookID)
            marks.append(makePendingMark(pending));
    }
    return marks;
}

// Takes the count from the outbox itself instead of adding and subtracting, so it cannot drift. It
// has to be called after whatever changes the queue; a missing outbox counts as zero, and the
// store is written only when the number differs.
void LiveService::publishUnsentMarkCount()
{
    if (!m_store)
        return;
    const std::int64_t count = m_markOutbox ? std::int64_t(m_markOutbox->pending().size()) : 0;
    if (m_store->unsentMarkCount() != count)
        m_store->setUnsentMarkCount(count);
}

// Empties both queues first and publishes the counts afterwards, since the mark count is read from
// the queue as it stands at that moment.
void LiveService::discardOutboxes()
{
    if (m_outbox)
        m_outbox->discardAll();
    if (m_markOutbox)
        m_markOutbox->discardAll();
    if (m_smokes)
        m_smokes->publishPendingNoteCount();
    publishUnsentMarkCount();
}

// Hands the mark to the outbox and turns its outcome into a shown mark or an exception. Sent and
// queued marks both go into the held cook through replaceMark; the other outcomes throw and leave
// the cook as it was.
platform::Task<Mark> LiveService::addMark(QString cookID, NewMark mark)
{
    if (!m_markOutbox)
        throw ServiceError::notConnected();
    const models::Timestamp at{millisecondsSince1970(mark.time)};
    models::CreateMarkRequest request;
    request.kind = models::MarkKind(mark.kind);
    if (!mark.text.isEmpty())
        request.text = mark.text;
    request.at = at;
    request.foodItemId = mark.foodItemID;
    request.clientCreatedAt = at;
    // A caller that repeats a queued action passes the same id and so gets the same key, which
    // lets the repeat be recognised as the same mark. Without an id each call counts as a new
    // mark.
    const api::IdempotencyKey key =
        mark.queuedActionID ? api::IdempotencyKey::fromID(*mark.queuedActionID) : api::IdempotencyKey::makeRandom();
    const api::MarkOutboxOutcome outcome = co_await m_markOutbox->enqueue(cookID, request, key);
    if (const auto *sent = std::get_if<api::markoutcome::Sent>(&outcome)) {
        const Mark shown = makeMark(sent->created);
        // No id to remove is given, because this call has not shown a pending version of the mark.
        replaceMark(cookID, std::nullopt, shown);
        co_return shown;
    }
    if (const auto *queued = std::get_if<api::markoutcome::Queued>(&outcome)) {
        const Mark shown = makePendingMark(queued->mark);
        replaceMark(cookID, std::nullopt, shown);
        publishUnsentMarkCount();
        co_return shown;
    }
    if (std::holds_alternative<api::markoutcome::StorageFailed>(outcome))
        throw notKeptByOutbox(m_markOutbox->storageIssue(), u"This note could not be saved on this device. Try again."_s);
    if (std::holds_alternative<api::markoutcome::CookDeleted>(outcome))
        throw ServiceError::notFound();
    // Never queued: the same failure as a call that cannot be made.
    if (const auto *unsendable = std::get_if<api::markoutcome::Unsendable>(&outcome))
        throw serviceError(std::make_exception_ptr(api::CinderlyError::invalidRequest(unsendable->reason)));
    // Rejected is the one outcome left after the branches above. An outcome added to the variant
    // later needs its own branch before this line, or std::get throws std::bad_variant_access.
    throw ServiceError::message(std::get<api::markoutcome::Rejected>(outcome).error.message);
}

// Sends the queue, then brings the held cooks in line with the report: a sent mark takes the place
// of its pending version, while marks that were refused, unsendable or whose cook is gone just
// disappear. The result tells the caller what the user should hear about.
platform::Task<PendingNotesReport> LiveService::flushMarks()
{
    PendingNotesReport result;
    if (!m_markOutbox || m_markOutbox->pending().empty())
        co_return result;
    const api::MarkFlushReport report = co_await m_markOutbox->flush();
    if (report.storageFailed && m_store)
        m_store->show({u"marks-not-saved"_s, u"Some notes could not be saved on this device. Send logs from Support."_s,
                       u"exclamationmark.triangle"_s});
    // Removing the pending id and adding the service's mark in one step keeps the cook from being
    // published with both or with neither.
    for (const auto &[pending, created] : report.sent)
        replaceMark(pending.cookID, queuedMarkPrefix + pending.key.rawValue(), makeMark(created));
    for (const api::PendingMark &pending : report.cookDeleted)
        replaceMark(pending.cookID, queuedMarkPrefix + pending.key.rawValue(), std::nullopt);
    for (const auto &[pending, error] : report.rejected)
        replaceMark(pending.cookID, queuedMarkPrefix + pending.key.rawValue(), std::nullopt);
    for (const auto &[pending, reason] : report.unsendable)
        replaceMark(pending.cookID, queuedMarkPrefix + pending.key.rawValue(), std::nullopt);
    // Counted after the flush, when the outbox holds only what is still waiting.
    publishUnsentMarkCount();
    result.smokeDeleted = qint64(report.cookDeleted.size());
    for (const auto &[pending, error] : report.rejected) {
        QString text = pending.request.text.value_or(QString());
        if (text.isEmpty()) {
            // A mark without text is named by its preset's label, or "Note" when its kind matches
            // no preset, so that a refusal has something to show.
            const std::optional<MarkPreset> preset = markPreset(pending.request.kind.rawValue);
            text = preset ? label(*preset) : u"Note"_s;
        }
        result.refused.append(PendingNotesReport::Refused{text, error.message});
    }
    co_return result;
}

} // namespace cinderly
