// The journal outbox's traffic with the service: queueing with an attempt at once, the replay of
// one entry, and the flush of the whole queue.

#include "CinderlyAPI/Outbox/JournalOutbox.h"

#include "CinderlyAPI/Outbox/OutboxFailure.h"
#include "CinderlyAPI/Outbox/OutboxLog.h"

#include "CinderlyModels/Smokes/Smoke.h"

#include "Platform/Tasks/TaskHandle.h"

#include "TesselCore/TesselLogger.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

// Takes a replay's key out of the sets when the replay ends, however it ends.
class SendingKey
{
public:
    // Registers the key for as long as the object lives. Both sets are held by reference, so they
    // must outlive it; the key is its own copy, because the entry it came from is moved on into
    // the replay.
    SendingKey(QSet<QString> &sending, QSet<QString> &cancelled, QString key)
        : m_sending(sending), m_cancelled(cancelled), m_key(std::move(key))
    {
        m_sending.insert(m_key);
    }
    ~SendingKey()
    {
        m_sending.remove(m_key);
        // A discard mark counts for this replay only. Left behind, it would make a later replay
        // under the same key undo its own work.
        m_cancelled.remove(m_key);
    }
    // A copy would take the key out of the sets when it died, while the replay was still running.
    SendingKey(const SendingKey &) = delete;
    SendingKey &operator=(const SendingKey &) = delete;

private:
    QSet<QString> &m_sending;
    QSet<QString> &m_cancelled;
    QString m_key;
};

// Works because each alternative of the variant has a field named `entry`. The lambda's explicit
// return type keeps this a reference into `outcome`; without it the lambda would return a
// temporary copy and the result would dangle.
const PendingEntry &journalOutcomeEntry(const JournalOutboxOutcome &outcome)
{
    return std::visit([](const auto &each) -> const PendingEntry & { return each.entry; }, outcome);
}

} // namespace

// The entry starts without an entryID, which is what makes replay() create the journal entry
// before it sends photos.
platform::Task<JournalOutboxOutcome> JournalOutbox::enqueue(QString smokeID, models::CreateSmokeEntryRequest request,
                                                            std::vector<OutboxPhoto> photos, IdempotencyKey key)
{
    PendingEntry entry{std::move(key), std::move(smokeID), std::move(request), {}, std::nullopt, models::Timestamp::now(),
                       std::nullopt};
    // The lambda only calls enqueueHere(), whose by-value parameters are kept in its own coroutine
    // frame. The running work therefore does not depend on the lambda's captures staying alive.
    auto run = [this, entry = std::move(entry), photos = std::move(photos)] { return enqueueHere(entry, photos); };
    const platform::TaskHandle<Outcome> handle = platform::launch(m_tasks, std::move(run));
    co_return co_await handle;
}

platform::Task<JournalOutboxOutcome> JournalOutbox::enqueuePhotos(QString smokeID, QString entryID,
                                                                  std::vector<OutboxPhoto> photos)
{
    // With entryID set, replay() skips the creation and goes straight to the photos, so the
    // request can stay empty. The random key names the item in the queue; each photo is uploaded
    // under a key of its own.
    PendingEntry entry{IdempotencyKey::makeRandom(), std::move(smokeID), {}, {}, std::move(entryID),
                       models::Timestamp::now(), std::nullopt};
    auto run = [this, entry = std::move(entry), photos = std::move(photos)] { return enqueueHere(entry, photos); };
    const platform::TaskHandle<Outcome> handle = platform::launch(m_tasks, std::move(run));
    co_return co_await handle;
}

platform::Task<JournalFlushReport> JournalOutbox::flush()
{
    auto run = [this] { return runFlush(); };
    co_return co_await m_flush.joinOrStart(m_tasks, std::move(run));
}

platform::Task<JournalOutboxOutcome> JournalOutbox::enqueueHere(PendingEntry entry, std::vector<OutboxPhoto> photos)
{
    if (m_unreadable)
        co_return journaloutcome::StorageFailed{std::move(entry)};
    if (const PendingEntry *held = queued(entry.key)) {
        // Copied because the queue can change while send() is suspended. The queued entry wins
        // over the arguments: the request and photos passed in this time are not used.
        PendingEntry same = *held;
        if (m_sending.contains(same.key.rawValue()))
            co_return journaloutcome::Queued{std::move(same), {}, {}};
        co_return co_await send(std::move(same), false);
    }
    // Stays empty both when storeEntry() returns nothing and when it throws; either way the caller
    // gets StorageFailed. Only an exception is recorded and reported here.
    std::optional<PendingEntry> stored;
    try {
        stored = storeEntry(entry, photos);
    } catch (const std::exception &error) {
        m_storageIssue = OutboxStorageIssue(u"photo-write"_s, error);
        m_client.report(DiagnosticEvent(u"note_photo_write_failed"_s, diagnosticFields(error)));
    }
    if (!stored)
        co_return journaloutcome::StorageFailed{std::move(entry)};
    if (!save()) {
        // Not on disk means not queued: the caller tells the user so, and a retry must not find
        // this one still waiting to be sent as well.
        std::erase_if(m_pending, [&](const PendingEntry &each) { return each.key == stored->key; });
        // With the entry out of the queue, nothing would name these files any more.
        for (const PendingPhoto &photo : stored->photos)
            removeFilesOf(photo);
        co_return journaloutcome::StorageFailed{std::move(*stored)};
    }
    co_return co_await send(std::move(*stored), false);
}

// Lets one replay at a time run for a key. `retried` is true only when replay() calls back here
// with an entry it has given a new key.
platform::Task<JournalOutboxOutcome> JournalOutbox::send(PendingEntry entry, bool retried)
{
    const QString key = entry.key.rawValue();
    if (!queued(entry.key) || m_sending.contains(key))
        co_return journaloutcome::Discarded{std::move(entry)};
    // No co_await lies between the check above and this insert, so no other task on this thread
    // can slip in with the same key. The object lives in the coroutine frame until the awaited
    // replay has ended.
    const SendingKey sending(m_sending, m_cancelled, key);
    co_return co_await replay(std::move(entry), retried);
}

// Works through the entry step by step. `handed` stays untouched for the outcome, while `entry` is
// the working copy that replace() puts back after each step, so that a later replay goes on where
// this one stopped.
platform::Task<JournalOutboxOutcome> JournalOutbox::replay(PendingEntry handed, bool retried)
{
    using namespace journaloutcome;
    const QString key = handed.key.rawValue();
    PendingEntry entry = handed;
    std::optional<models::SmokeEntry> created;
    // C++ allows no co_await inside a catch handler. Failures are therefore carried out of it here
    // and judged afterwards, where further requests can be made.
    std::exception_ptr failure;

    if (std::optional<QString> reason = takeOutIfUnsendable(entry))
        co_return Unsendable{std::move(handed), std::move(*reason)};

    // An entryID is already there for entries from enqueuePhotos() and for those whose journal
    // entry an earlier replay created. Both go on to their photos.
    if (!entry.entryID) {
        try {
            created = co_await m_client.createSmokeEntry(entry.smokeID, entry.request, entry.key);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!created) {
            OutboxFailure verdict = OutboxFailure::classify(failure, true);
            // Each case returns, so past this block `created` holds a value and its id can be
            // read.
            switch (verdict.verdict) {
            case OutboxFailure::Verdict::keep:
                co_return Queued{std::move(handed), {}, {}};
            case OutboxFailure::Verdict::gone:
                remove(entry);
                co_return SmokeDeleted{std::move(handed)};
            case OutboxFailure::Verdict::refused:
                remove(entry);
                co_return Rejected{std::move(handed), std::move(*verdict.refusal)};
            }
        }
        // Put back into the queue before any photo goes up. If the replay stops during the photos,
        // the next one adds the rest to this journal entry instead of creating a second one.
        entry.entryID = created->id;
        replace(entry);
    }
    std::vector<models::SmokePhoto> uploaded;
    // A discard cannot call back a request under way, so it is looked for once the request has
    // succeeded, and what was made is then undone.
    if (m_cancelled.contains(key))
        co_return co_await finishCancelled(std::move(handed), entry, created, uploaded);
    // The id the service gave must address the photos too.
    if (std::optional<QString> reason = takeOutIfUnsendable(entry))
        co_return Unsendable{std::move(handed), std::move(*reason)};

    std::vector<JournalDroppedPhoto> dropped;
    // Each pass takes the front photo off the list or returns, so the loop ends. Take photos A, B
    // and C: A goes up, B is refused and C fails with `keep`. The outcome is Queued with A in
    // `photos` and B in `dropped`, and the next replay starts at C.
    while (!entry.photos.empty()) {
        // A copy, since erasing the front element would destroy it while its files and key are
        // still needed.
        const PendingPhoto photo = entry.photos.front();
        const std::optional<QByteArray> display = photoData(photo, false);
        const std::optional<QByteArray> thumb = display ? photoData(photo, true) : std::nullopt;
        // Both images are needed for the upload. A photo lost this way shows up in the log but not
        // in `dropped`, whose items carry an error from the service.
        if (!display || !thumb) {
            outboxLog().warning(u"A queued photo of journal entry %1 cannot be read and is dropped."_s.arg(entry.key.logHash()));
            entry.photos.erase(entry.photos.begin());
            removeFilesOf(photo);
            replace(entry);
            continue;
        }

        std::optional<models::SmokePhoto> sent;
        failure = nullptr;
        try {
            sent = co_await m_client.uploadSmokePhoto(entry.smokeID, *entry.entryID, *display, *thumb, photo.key);
        } catch (...) {
            failure = std::current_exception();
        }
        if (sent) {
            uploaded.push_back(std::move(*sent));
            entry.photos.erase(entry.photos.begin());
            // Its files stay until the entry is done: should the service lose the entry, the photo
            // goes again to the new one.
            if (!entry.uploadedPhotos)
                entry.uploadedPhotos.emplace();
            entry.uploadedPhotos->push_back(photo);
            replace(entry);
            if (m_cancelled.contains(key))
                co_return co_await finishCancelled(std::move(handed), entry, created, uploaded);
            continue;
        }

        OutboxFailure verdict = OutboxFailure::classify(failure, true);
        // A refusal concerns this photo alone, so the ones behind it still get their turn.
        if (verdict.verdict == OutboxFailure::Verdict::refused) {
            dropped.push_back(JournalDroppedPhoto{photo, std::move(*verdict.refusal)});
            entry.photos.erase(entry.photos.begin());
            removeFilesOf(photo);
            replace(entry);
            continue;
        }
        if (verdict.verdict == OutboxFailure::Verdict::keep)
            co_return Queued{std::move(handed), std::move(uploaded), std::move(dropped)};

        // The journal entry is gone: the smoke may be gone with it, or only the entry.
        bool smokeExists = false;
        failure = nullptr;
        // A failed upload does not tell which of the two is gone. Only whether this request throws
        // matters; the smoke it returns is not used.
        try {
            co_await m_client.getSmoke(entry.smokeID);
            smokeExists = true;
        } catch (...) {
            failure = std::current_exception();
        }
        if (smokeExists) {
            // Limits the renewal to one. If the journal entry is gone again after being sent under
            // its new key, the entry waits in the queue instead of going round in a circle. A
            // discarded entry is not made anew either.
            if (retried || m_cancelled.contains(key))
                co_return Queued{std::move(handed), std::move(uploaded), std::move(dropped)};
            const PendingEntry renewed = rekey(entry);
            // The old key no longer counts as being sent while the renewed entry goes out. The
            // SendingKey of the outer send() removes it once more at its end, which does nothing
            // to a set that lacks it.
            m_sending.remove(key);
            co_return co_await send(renewed, true);
        }
        // Only `gone` shows that the smoke was deleted. Any other failure of the check leaves the
        // question open, so the entry stays queued.
        const OutboxFailure check = OutboxFailure::classify(failure, true);
        if (check.verdict == OutboxFailure::Verdict::gone) {
            remove(entry);
            co_return SmokeDeleted{std::move(handed)};
        }
        co_return Queued{std::move(handed), std::move(uploaded), std::move(dropped)};
    }

    // Reached once no photo is left, and directly after the creation when the entry had none.
    remove(entry);
    co_return Sent{std::move(handed), std::move(created), std::move(uploaded), std::move(dropped)};
}

platform::Task<JournalOutboxOutcome> JournalOutbox::finishCancelled(PendingEntry handed, PendingEntry entry,
                                                                    std::optional<models::SmokeEntry> created,
                                                                    std::vector<models::SmokePhoto> uploaded)
{
    // Undoes on the service what this replay made for an entry the user discarded meanwhile. A note
    // that existed before is the smoke service's to delete.
    if (created) {
        try {
            co_await m_client.deleteSmokeEntry(entry.smokeID, created->id);
        } catch (...) {
            // Nothing more can be done for it here.
        }
    } else {
        for (const models::SmokePhoto &photo : uploaded) {
            try {
                co_await m_client.deleteSmokePhoto(entry.smokeID, photo.id);
            } catch (...) {
                // Passed over; the next photo follows.
            }
        }
    }
    // Runs whether or not the deletions worked, so a failed one does not keep the discarded entry
    // in the queue.
    remove(entry);
    co_return journaloutcome::Discarded{std::move(handed)};
}

platform::Task<JournalFlushReport> JournalOutbox::runFlush()
{
    JournalFlushReport report;
    // The queue has to be writable before anything is sent. Otherwise an entry that went out could
    // not be taken off the stored queue and would be sent again after a restart.
    if (m_unreadable || !save()) {
        report.storageFailed = true;
        co_return report;
    }
    // Emptied as it is read, so each of these is reported once. A flush that failed above leaves
    // them for the next one.
    report.unsendable = std::exchange(m_unsendable, {});
    QSet<QString> seen;
    // Searches from the front on each pass, because the queue can change during a send and
    // iterators into it would not survive that. `seen` keeps an entry from being tried twice in
    // one flush, and an entry queued meanwhile can still be picked up.
    for (;;) {
        const auto next = std::find_if(m_pending.begin(), m_pending.end(), [&](const PendingEntry &entry) {
            return !seen.contains(entry.key.rawValue()) && !m_sending.contains(entry.key.rawValue());
        });
        if (next == m_pending.end())
            break;
        PendingEntry entry = *next;
        seen.insert(entry.key.rawValue());
        Outcome outcome = co_await send(std::move(entry), false);
        // A replay that gave its entry a new key reports it under that key: it too was tried.
        seen.insert(journalOutcomeEntry(outcome).key.rawValue());

        // Discarded matches none of these branches: it adds nothing to the report and the flush
        // goes on.
        if (auto *sent = std::get_if<journaloutcome::Sent>(&outcome)) {
            std::move(sent->dropped.begin(), sent->dropped.end(), std::back_inserter(report.droppedPhotos));
            report.sent.push_back({std::move(sent->entry), std::move(sent->created), std::move(sent->photos)});
        } else if (auto *gone = std::get_if<journaloutcome::SmokeDeleted>(&outcome)) {
            report.smokeDeleted.push_back(std::move(gone->entry));
        } else if (auto *rejected = std::get_if<journaloutcome::Rejected>(&outcome)) {
            report.rejected.emplace_back(std::move(rejected->entry), std::move(rejected->error));
        } else if (auto *unsendable = std::get_if<journaloutcome::Unsendable>(&outcome)) {
            report.unsendable.emplace_back(std::move(unsendable->entry), std::move(unsendable->reason));
        } else if (auto *kept = std::get_if<journaloutcome::Queued>(&outcome)) {
            std::move(kept->dropped.begin(), kept->dropped.end(), std::back_inserter(report.droppedPhotos));
            // The entries behind it keep their order and wait for the next flush.
            break;
        } else if (std::holds_alternative<journaloutcome::StorageFailed>(outcome)) {
            report = JournalFlushReport{};
            report.storageFailed = true;
            co_return report;
        }
    }
    // Counts the whole queue, including entries that their own enqueue is sending at this moment.
    report.remaining = qint64(m_pending.size());
    co_return report;
}

} // namespace cinderly::api
