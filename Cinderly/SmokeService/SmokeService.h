#pragma once

#include "Cinderly/Domain/FoodItem.h"
#include "Cinderly/Domain/NewNote.h"
#include "Cinderly/Domain/PreviousSmoke.h"
#include "Cinderly/Domain/Smoke.h"
#include "Cinderly/Domain/SmokeChanges.h"
#include "Cinderly/Domain/SmokeDraft.h"
#include "Cinderly/LiveService/ServiceError.h"
#include "Cinderly/SmokeService/AddedNote.h"
#include "Cinderly/LiveService/SmokeServiceHooks.h"
#include "Cinderly/SmokeService/CopyAttempt.h"
#include "Cinderly/SmokeService/SmokeStoreInterface.h"

#include "CinderlyAPI/Core/RetryKeys.h"
#include "CinderlyAPI/Core/SharedLoads.h"
#include "CinderlyAPI/Outbox/JournalOutboxOutcome.h"
#include "CinderlyAPI/Outbox/OutboxPhoto.h"
#include "CinderlyModels/Smokes/SmokeRequests.h"

#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

#include <functional>
#include <optional>
#include <vector>

namespace cinderly::api {
class CinderlyClient;
class JournalOutbox;
struct PendingEntry;
} // namespace cinderly::api

namespace cinderly::media {
class PhotoCache;
}

namespace cinderly::models {
struct SmokeDetail;
struct SmokePhoto;
} // namespace cinderly::models

namespace cinderly {

class LiveService;

// The smoke operations of the live service: smokes listed, loaded, created, copied, changed,
// exported and deleted, with their notes, photos, foods and devices. It works on the live
// service's account and client and publishes into the fleet store, which it never keeps alive.
// Notes go through the journal outbox, so one written offline shows at once as pending.
// Main thread only; its tasks end when it is destroyed.
class SmokeService : public QObject, public SmokeServiceHooks
{
public:
    struct Environment
    {
        // The application's photo cache when null.
        media::PhotoCache *photoCache = nullptr;
        // Where exports are written; this user's private temporary folder when empty.
        QString exportFolder;
    };

    // How long an unanswered create or copy keeps its idempotency key.
    static constexpr std::chrono::seconds retryKeyLifetime{3600};
    // A full reload stops after the page that reaches this many smokes.
    static constexpr qsizetype listLimit = 500;
    static constexpr qint64 listPageSize = 100;
    // Waits for a ZIP export.
    static constexpr std::chrono::seconds exportDeadline{600};
    static constexpr std::chrono::seconds exportPollInterval{5};

    SmokeService(LiveService &live, Environment environment, QObject *parent = nullptr);
    ~SmokeService() override;

    LiveService &live() const { return m_live; }
    SmokeStoreInterface *store() const { return m_store.data(); }
    void setStore(SmokeStoreInterface *store) { m_store = store; }
    // The live service's journal outbox; none while signed out.
    api::JournalOutbox *outbox() const;

    // Called by the live service's loads.
    platform::Task<void> loadSmokes(bool force) override;
    void showNoSmokes() override;
    platform::Task<bool> hasPendingNotes() override;
    platform::Task<PendingNotesReport> flushNotes() override;

    // Loading and creating. A full list replaces the store's smokes; a partial one takes the first
    // page only. Loads of one id share one request.
    platform::Task<void> listSmokes(bool all);
    platform::Task<void> loadSmoke(QString id);
    // Never throws: none when nothing says which smoke recorded the cook.
    platform::Task<std::optional<QString>> smokeID(QString cookID);
    // The first page of smokes matching the first 50 characters of the text.
    platform::Task<QList<QString>> smokeIDs(QString matching);
    platform::Task<QList<PreviousSmoke>> previousSmokes(QString foodType, std::optional<QString> excludingCookID);
    // The new smoke's id. A create repeated after a failure that may have reached the service
    // carries the same idempotency key.
    platform::Task<QString> createSmoke(SmokeDraft draft);
    platform::Task<QString> copySmoke(QString smokeID, ScheduleAnchor anchor, Date at, QString timeZoneID);
    void publishPendingNoteCount() override;

    // Changes; each leaves the store with the service's new state of the smoke.
    platform::Task<void> updateSmoke(QString smokeID, SmokeChanges changes);
    platform::Task<void> replacePhases(QString smokeID, QList<SmokePhase> phases);
    // Brings the service's foods in line with the list: updates, creates, then deletes, one at a
    // time; the smoke is read back whatever happened.
    platform::Task<void> saveFoods(QString smokeID, QList<FoodItem> foods);
    platform::Task<void> startPhase(QString smokeID, QString phaseID, std::optional<Date> at);
    platform::Task<void> finishSmoke(QString smokeID, std::optional<Date> at);
    platform::Task<void> deleteSmoke(QString smokeID);

    // Notes and photos. Sent, with the entry the service made, when the note reached the service
    // now; not sent when it waits on this device or was discarded meanwhile. A photo still waiting
    // on this device is deleted here alone.
    platform::Task<AddedNote> addNote(QString smokeID, NewNote note);
    platform::Task<void> deleteNote(QString smokeID, QString noteID);
    platform::Task<void> deletePhoto(QString smokeID, QString photoID);
    // Edits a sent note: text, preset and time first, then the photos taken away one by one (one
    // the service no longer has counts as taken away), then the new photos through the outbox. A
    // failure ends the edit where it stands; nothing done before it is undone.
    platform::Task<void> updateNote(QString smokeID, QString noteID, QString text, std::optional<MarkPreset> preset,
                                    Date time, QList<PreparedImage> photosToAdd, QList<SmokePhoto> photosToRemove);
    // Never throws: none for a photo still queued here or one that cannot be had.
    platform::Task<std::optional<QByteArray>> loadPhoto(QString photoID, PhotoRendition variant, QString smokeID);
    static std::vector<api::OutboxPhoto> outboxPhotos(const QList<PreparedImage> &photos);
    // After a note with photos was sent: one toast for a refused photo, else the uploaded photos
    // cached from what was prepared here.
    void handleSentPhotos(const std::vector<models::SmokePhoto> &uploaded, const QList<PreparedImage> &prepared,
                          const std::vector<api::JournalDroppedPhoto> &dropped, const QString &smokeID);

    // A picked image made ready for a note, on a worker; refusals are sentences for the user.
    static platform::Task<PreparedImage> preparePhoto(QByteArray bytes);
    // The cache of note photos the service keeps them in; any thread may read it.
    media::PhotoCache &photoCache() const;

    // Devices.
    platform::Task<void> addSmokeDevice(QString smokeID, std::optional<QString> smokerID,
                                        std::optional<QString> startPhaseID, std::optional<QString> stopPhaseID);
    // Sends both phases of the device, null where it has none.
    platform::Task<void> updateSmokeDevice(QString smokeID, SmokeDevice device);
    platform::Task<void> stopSmokeDevice(QString smokeID, QString deviceID);
    platform::Task<void> removeSmokeDevice(QString smokeID, QString deviceID, bool deleteData);

    // Exports into this user's private folder; the file's path. The ZIP is made by the service,
    // polled until ready and streamed to disk; `progress` gets the bytes received so far.
    platform::Task<QString> exportSmoke(QString id);
    platform::Task<QString> exportSmokeZip(QString id, std::function<void(qint64)> progress = {});

    // The smoke with the notes and photos still waiting in the outbox merged in, notes by time.
    Smoke withPendingNotes(Smoke smoke) const;
    // The cooks and the smoke of a detail answer, stored here and in the fleet store.
    void applySmokeDetail(const models::SmokeDetail &detail);

    // For tests: attempts still holding their idempotency keys.
    qsizetype unansweredCreates() const { return m_createAttempts.unansweredCount(); }
    qsizetype unansweredCopies() const { return m_copyAttempts.unansweredCount(); }

private:
    platform::Task<void> fetchSmoke(QString id);
    platform::Task<models::SmokeDetail> sendCreate(api::CinderlyClient client, models::CreateSmokeRequest request);
    platform::Task<void> saveFoodSteps(api::CinderlyClient client, QString smokeID, QList<FoodItem> foods);
    platform::Task<QString> exportZip(api::CinderlyClient client, QString id, std::function<void(qint64)> progress);
    // Pending notes of the queue as it stands, merged into the smoke.
    Smoke withPendingNotes(Smoke smoke, const std::vector<api::PendingEntry> &pending) const;
    void showPhotoProblem(const QString &text);
    // Takes the queued photo out of its entry, or the entry out of the queue when the photo was all
    // it still had to add to a sent note.
    void discardWaitingPhoto(const QString &photoKey);
    // Ends the operation when no account is signed in.
    const api::CinderlyClient &requireClient() const;
    std::optional<Smoke> storedSmoke(const QString &id) const;
    QString exportFolder() const;

    LiveService &m_live;
    media::PhotoCache *m_photoCache;
    QString m_exportFolder;
    QPointer<SmokeStoreInterface> m_store;
    api::RetryKeys<models::CreateSmokeRequest> m_createAttempts{retryKeyLifetime};
    api::RetryKeys<CopyAttempt> m_copyAttempts{retryKeyLifetime};
    api::SharedLoads<QString> m_smokeLoads{this};
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
