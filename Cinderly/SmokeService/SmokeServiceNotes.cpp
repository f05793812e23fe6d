// Notes and their photos through the journal outbox: added, deleted, shown and sent again later.

#include "Cinderly/SmokeService/SmokeService.h"

#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/LiveService/ServiceFailures.h"

#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Outbox/JournalOutbox.h"
#include "CinderlyMedia/PhotoCache.h"
#include "CinderlyModels/Presentation/TextClipping.h"
#include "CinderlyModels/Smokes/Mark.h"
#include "CinderlyModels/Smokes/SmokeEntry.h"

#include "Platform/Json/RawValues.h"
#include "Platform/Tasks/TaskErrors.h"

#include <QtCore/qset.h>
#include <QtCore/quuid.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

const QString pendingPrefix = u"pending-"_s;

QString refusalReason(const api::APIError &refusal)
{
    if (refusal.code.rawValue == u"entry_time_out_of_range")
        return u"That time is too far from the smoke."_s;
    return refusal.message;
}

QString photoRefusalReason(const api::APIError &refusal)
{
    if (refusal.code.rawValue == u"photo_invalid")
        return u"That photo couldn't be used."_s;
    if (refusal.code.rawValue == u"payload_too_large")
        return u"That photo is too large."_s;
    return refusal.message;
}

// What names a refused note to the user: its text, else its preset, else what it carried.
QString refusedNoteText(const api::PendingEntry &entry)
{
    const QString text = entry.request.text.value_or(QString()).trimmed();
    if (!text.isEmpty())
        return text;
    if (entry.request.preset) {
        if (const std::optional<MarkPreset> preset = markPreset(entry.request.preset->rawValue))
            return label(*preset);
    }
    const bool hasPhotos = !entry.photos.empty() || (entry.uploadedPhotos && !entry.uploadedPhotos->empty());
    return hasPhotos ? u"Photo"_s : u"Note"_s;
}

// The smoke as the service sent it: the notes and photos a merge added are taken out again, so
// that merging the queue once more shows each waiting note once.
Smoke withoutPendingNotes(Smoke smoke)
{
    smoke.smokeNotes.removeIf([](const SmokeNote &note) { return note.isPending; });
    for (SmokeNote &note : smoke.smokeNotes)
        note.photos.removeIf([](const SmokePhoto &photo) { return photo.id.startsWith(pendingPrefix); });
    return smoke;
}

// A coroutine of its own, so that the download's frame holds its client rather than a lambda's.
platform::Task<std::optional<QByteArray>> downloadNotePhoto(api::CinderlyClient client, QString id,
                                                            models::PhotoRendition rendition)
{
    const api::Conditional<QByteArray> answer = co_await client.getPhoto(id, rendition, std::nullopt);
    co_return answer.value();
}

} // namespace

std::vector<api::OutboxPhoto> SmokeService::outboxPhotos(const QList<PreparedImage> &photos)
{
    std::vector<api::OutboxPhoto> converted;
    converted.reserve(std::size_t(photos.size()));
    for (const PreparedImage &photo : photos)
        converted.push_back(api::OutboxPhoto{photo.display, photo.thumbnail, photo.width, photo.height, photo.thumbWidth,
                                             photo.thumbHeight});
    return converted;
}

void SmokeService::showPhotoProblem(const QString &text)
{
    if (SmokeStoreInterface *store = m_store.data())
        store->show(FleetStoreInterface::Toast{QUuid::createUuid().toString(QUuid::WithoutBraces), text,
                                               u"exclamationmark.triangle"_s});
}

platform::Task<AddedNote> SmokeService::addNote(QString smokeID, NewNote note)
{
    if (!outbox())
        throw ServiceError::notConnected();
    std::optional<models::MarkKind> preset;
    if (note.preset)
        preset = models::MarkKind(platform::json::rawValue(*note.preset));
    // A queued action's note is the same request at every replay: the service answers a repeat
    // of its key only when the body is the one it first saw.
    const Date madeAt = note.queuedActionID ? note.time : m_live.now();
    const models::CreateSmokeEntryRequest request(models::clipText(note.text, 2000), preset,
                                                  models::Timestamp{millisecondsSince1970(note.time)},
                                                  models::Timestamp{millisecondsSince1970(madeAt)});
    std::vector<api::OutboxPhoto> photos = outboxPhotos(note.photos);
    const api::IdempotencyKey key =
        note.queuedActionID ? api::IdempotencyKey::fromID(*note.queuedActionID) : api::IdempotencyKey::makeRandom();

    std::optional<api::JournalOutboxOutcome> outcome;
    try {
        outcome = co_await outbox()->enqueue(smokeID, request, std::move(photos), key);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }

    if (std::holds_alternative<api::journaloutcome::StorageFailed>(*outcome))
        throw notKeptByOutbox(outbox()->storageIssue(), u"This note could not be saved on this device. Try again."_s);
    if (const auto *sent = std::get_if<api::journaloutcome::Sent>(&*outcome)) {
        handleSentPhotos(sent->photos, note.photos, sent->dropped, smokeID);
        try {
            co_await loadSmoke(smokeID);
        } catch (const platform::CancellationError &) {
            throw;
        } catch (...) {
            // The note is on the service; the next load shows it.
        }
        publishPendingNoteCount();
        // The entry's own id, so that an undo removes this note and no other one of the same time.
        std::optional<QString> entryID;
        if (sent->created)
            entryID = sent->created->id;
        co_return AddedNote{true, entryID};
    }
    if (std::holds_alternative<api::journaloutcome::Queued>(*outcome)) {
        if (const std::optional<Smoke> stored = storedSmoke(smokeID)) {
            if (SmokeStoreInterface *store = m_store.data())
                store->apply(withPendingNotes(withoutPendingNotes(*stored)));
        }
        publishPendingNoteCount();
        co_return AddedNote{};
    }
    publishPendingNoteCount();
    if (std::holds_alternative<api::journaloutcome::SmokeDeleted>(*outcome))
        throw ServiceError::message(u"This smoke was deleted."_s);
    if (const auto *rejected = std::get_if<api::journaloutcome::Rejected>(&*outcome))
        throw ServiceError::message(refusalReason(rejected->error));
    // Never queued: the same failure as a call that cannot be made.
    if (const auto *unsendable = std::get_if<api::journaloutcome::Unsendable>(&*outcome))
        throw serviceError(std::make_exception_ptr(api::CinderlyError::invalidRequest(unsendable->reason)));
    co_return AddedNote{};
}

void SmokeService::handleSentPhotos(const std::vector<models::SmokePhoto> &uploaded, const QList<PreparedImage> &prepared,
                                    const std::vector<api::JournalDroppedPhoto> &dropped, const QString &smokeID)
{
    if (!dropped.empty()) {
        showPhotoProblem(u"The photo wasn't added. "_s + photoRefusalReason(dropped.front().error) + u" Try again."_s);
        return;
    }
    const std::size_t count = std::min(uploaded.size(), std::size_t(prepared.size()));
    for (std::size_t index = 0; index < count; ++index) {
        const PreparedImage &image = prepared[qsizetype(index)];
        // A rendition the cache cannot keep (its log says why) is downloaded when first shown.
        (void)photoCache().store(image.display, uploaded[index].id, models::PhotoRendition::display, smokeID);
        (void)photoCache().store(image.thumbnail, uploaded[index].id, models::PhotoRendition::thumb, smokeID);
    }
}

platform::Task<void> SmokeService::deleteNote(QString smokeID, QString noteID)
{
    if (noteID.startsWith(pendingPrefix)) {
        // Never sent: it lives on this device alone.
        if (outbox())
            outbox()->discard(noteID.mid(pendingPrefix.size()));
        publishPendingNoteCount();
        if (std::optional<Smoke> stored = storedSmoke(smokeID)) {
            stored->smokeNotes.removeIf([&](const SmokeNote &note) { return note.id == noteID; });
            if (SmokeStoreInterface *store = m_store.data())
                store->apply(*stored);
        }
        co_return;
    }

    const api::CinderlyClient client = requireClient();
    QList<QString> photoIDs;
    if (const std::optional<Smoke> stored = storedSmoke(smokeID)) {
        for (const SmokeNote &note : stored->smokeNotes) {
            if (note.id != noteID)
                continue;
            for (const SmokePhoto &photo : note.photos)
                photoIDs.append(photo.id);
            break;
        }
    }
    try {
        co_await client.deleteSmokeEntry(smokeID, noteID);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    // Photos still waiting for this note are dropped only now: had the deletion failed, the note
    // would have stayed, and its photos with it.
    if (outbox()) {
        QList<QString> waiting;
        for (const api::PendingEntry &entry : outbox()->pending()) {
            if (entry.entryID == noteID)
                waiting.append(entry.key.rawValue());
        }
        for (const QString &key : waiting)
            outbox()->discard(key);
        publishPendingNoteCount();
    }
    for (const QString &photoID : photoIDs)
        photoCache().remove(photoID);
    co_await loadSmoke(smokeID);
}

platform::Task<void> SmokeService::deletePhoto(QString smokeID, QString photoID)
{
    if (photoID.startsWith(pendingPrefix)) {
        // Never uploaded: it waits on this device alone, so it leaves the queue and the service is
        // never asked, which would refuse and leave the photo to be uploaded later.
        discardWaitingPhoto(photoID.mid(pendingPrefix.size()));
        publishPendingNoteCount();
        if (std::optional<Smoke> stored = storedSmoke(smokeID)) {
            for (SmokeNote &note : stored->smokeNotes)
                note.photos.removeIf([&](const SmokePhoto &photo) { return photo.id == photoID; });
            if (SmokeStoreInterface *store = m_store.data())
                store->apply(*stored);
        }
        co_return;
    }
    const api::CinderlyClient client = requireClient();
    try {
        co_await client.deleteSmokePhoto(smokeID, photoID);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    photoCache().remove(photoID);
    co_await loadSmoke(smokeID);
}

void SmokeService::discardWaitingPhoto(const QString &photoKey)
{
    if (!outbox())
        return;
    for (const api::PendingEntry &entry : outbox()->pending()) {
        const auto photo = std::find_if(entry.photos.cbegin(), entry.photos.cend(),
                                        [&](const api::PendingPhoto &each) { return each.key.rawValue() == photoKey; });
        if (photo == entry.photos.cend())
            continue;
        if (entry.entryID && entry.photos.size() == 1) {
            // Photos for a sent note, and this was the last to go: the whole entry goes with its files.
            const QString key = entry.key.rawValue();
            outbox()->discard(key);
        } else {
            api::PendingEntry changed = entry;
            changed.photos.erase(changed.photos.begin() + (photo - entry.photos.cbegin()));
            outbox()->replace(changed);
            outbox()->save();
        }
        return;
    }
}

platform::Task<std::optional<QByteArray>> SmokeService::loadPhoto(QString photoID, PhotoRendition variant, QString smokeID)
{
    if (!m_live.client() || photoID.startsWith(pendingPrefix))
        co_return std::nullopt;
    const api::CinderlyClient client = *m_live.client();
    const models::PhotoRendition rendition =
        variant == PhotoRendition::thumb ? models::PhotoRendition::thumb : models::PhotoRendition::display;
    media::PhotoDownload download = [client](QString id, models::PhotoRendition wanted) {
        return downloadNotePhoto(client, std::move(id), wanted);
    };
    std::optional<QByteArray> data;
    try {
        data = co_await photoCache().load(photoID, rendition, smokeID, std::move(download));
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
    co_return data;
}

platform::Task<PendingNotesReport> SmokeService::flushNotes()
{
    if (!outbox() || outbox()->pending().empty())
        co_return PendingNotesReport{};
    std::optional<api::JournalFlushReport> report;
    try {
        report = co_await outbox()->flush();
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        // Whatever the outbox could not do stays queued for the next flush.
        publishPendingNoteCount();
        co_return PendingNotesReport{};
    }
    if (report->storageFailed) {
        if (SmokeStoreInterface *store = m_store.data())
            store->show(FleetStoreInterface::Toast{QUuid::createUuid().toString(QUuid::WithoutBraces),
                                                   u"Some notes could not be saved on this device. Send logs from Support."_s,
                                                   u"exclamationmark.triangle"_s});
    }
    QList<QString> changed;
    QSet<QString> seen;
    const auto remember = [&](const QString &smokeID) {
        if (!seen.contains(smokeID)) {
            seen.insert(smokeID);
            changed.append(smokeID);
        }
    };
    for (const api::JournalFlushReport::SentEntry &sent : report->sent)
        remember(sent.entry.smokeID);
    for (const auto &[entry, error] : report->rejected)
        remember(entry.smokeID);
    for (const auto &[entry, reason] : report->unsendable)
        remember(entry.smokeID);
    for (const QString &smokeID : changed) {
        try {
            co_await loadSmoke(smokeID);
        } catch (const platform::CancellationError &) {
            throw;
        } catch (...) {
        }
    }
    if (!report->droppedPhotos.empty())
        showPhotoProblem(u"A photo wasn't added. "_s + photoRefusalReason(report->droppedPhotos.front().error));
    publishPendingNoteCount();

    PendingNotesReport result;
    result.smokeDeleted = qint64(report->smokeDeleted.size());
    for (const auto &[entry, error] : report->rejected)
        result.refused.append(PendingNotesReport::Refused{refusedNoteText(entry), refusalReason(error)});
    co_return result;
}

platform::Task<void> SmokeService::updateNote(QString smokeID, QString noteID, QString text,
                                              std::optional<MarkPreset> preset, Date time,
                                              QList<PreparedImage> photosToAdd, QList<SmokePhoto> photosToRemove)
{
    QList<QString> removedIDs;
    for (const SmokePhoto &photo : photosToRemove)
        removedIDs.append(photo.id);
    const api::CinderlyClient client = requireClient();

    models::UpdateSmokeEntryRequest request;
    request.text = text;
    if (preset)
        request.preset = models::Nullable<models::MarkKind>(models::MarkKind(platform::json::rawValue(*preset)));
    request.at = models::Timestamp{millisecondsSince1970(time)};
    try {
        co_await client.updateSmokeEntry(smokeID, noteID, std::move(request));
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }

    // One at a time, in order; the first real failure ends the edit with the text already saved.
    for (const QString &photoID : removedIDs) {
        try {
            co_await client.deleteSmokePhoto(smokeID, photoID);
        } catch (const platform::CancellationError &) {
            throw;
        } catch (...) {
            const ServiceError error = serviceError(std::current_exception());
            if (error.kind() != ServiceError::Kind::notFound)
                throw error;
        }
        photoCache().remove(photoID);
    }

    api::JournalOutbox *journal = outbox();
    if (photosToAdd.isEmpty() || !journal) {
        // Without an outbox there is nowhere to keep photos until they are sent: they are dropped.
        try {
            co_await loadSmoke(smokeID);
        } catch (...) {
            rethrowAsServiceError(std::current_exception());
        }
        co_return;
    }

    std::optional<api::JournalOutboxOutcome> outcome;
    try {
        outcome = co_await journal->enqueuePhotos(smokeID, noteID, outboxPhotos(photosToAdd));
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    if (std::holds_alternative<api::journaloutcome::StorageFailed>(*outcome))
        throw notKeptByOutbox(journal->storageIssue(), u"These photos could not be saved on this device. Try again."_s);
    if (std::holds_alternative<api::journaloutcome::SmokeDeleted>(*outcome))
        throw ServiceError::message(u"This smoke was deleted."_s);
    if (const auto *unsendable = std::get_if<api::journaloutcome::Unsendable>(&*outcome))
        throw serviceError(std::make_exception_ptr(api::CinderlyError::invalidRequest(unsendable->reason)));
    if (const auto *sent = std::get_if<api::journaloutcome::Sent>(&*outcome))
        handleSentPhotos(sent->photos, photosToAdd, sent->dropped, smokeID);
    publishPendingNoteCount();

    bool loaded = true;
    try {
        co_await loadSmoke(smokeID);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        loaded = false;
    }
    // The photos are kept on this device: the edit stands, and the smoke as stored shows them
    // waiting.
    if (!loaded) {
        if (const std::optional<Smoke> stored = storedSmoke(smokeID)) {
            if (SmokeStoreInterface *store = m_store.data())
                store->apply(withPendingNotes(withoutPendingNotes(*stored)));
        }
    }
}

} // namespace cinderly
