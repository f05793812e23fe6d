#pragma once

#include "DevServices/Cinderly/CinderlyDevService.h"

#include "CinderlyModels/Smokes/Smoke.h"
#include "CinderlyModels/Smokes/SmokeRequests.h"

#include <QtCore/qhash.h>

#include <functional>
#include <optional>
#include <vector>

namespace devservices {

// The account's smokes with their phases, devices, foods and journal, and the photos of the
// journal with the bytes of both renditions. The schedule, the status, the counts and the copy
// plan are worked out on every answer from what is stored; devices start and stop recording as
// their phases start and the smoke finishes.
class SmokesArea final : public CinderlyArea
{
public:
    struct StoredSmoke
    {
        QString accountID;
        // The smoke's own fields and devices; the rest of the smoke is derived when answered.
        cinderly::models::Smoke smoke;
        std::vector<cinderly::models::SmokePhase> phases;
        std::vector<cinderly::models::SmokeFood> foods;
        std::vector<cinderly::models::SmokeEntry> entries;
        std::optional<cinderly::models::Timestamp> finishedAt;
    };

    struct StoredPhoto
    {
        QString accountID;
        QString smokeID;
        QByteArray display;
        QByteArray thumb;
        // Changes when the bytes may have: the photo's kept file is written again only then.
        qint64 revision = 0;
    };

    // The largest rendition the service takes.
    static constexpr qsizetype maxPhotoBytes = 4 * 1024 * 1024;

    void registerRoutes(CinderlyDevService &service) override;
    std::vector<devhttp::StatePart> stateParts() override;

    // For tests: a planned smoke of this account with one smoke phase of four hours.
    StoredSmoke &addSmoke(const QString &accountID, const QString &title);
    // For seeding: the smoke that POST smokes makes of that request for the account, devices
    // recording from the phases that have started. Throws std::invalid_argument, with the
    // service's refusal, for a request the service refuses.
    StoredSmoke &createSmoke(const QString &accountID, const cinderly::models::CreateSmokeRequest &request);
    // A change made through it outside the area's own calls is not one the kept state sees.
    StoredSmoke *find(const QString &accountID, const QString &smokeID);
    const StoredSmoke *find(const QString &accountID, const QString &smokeID) const;
    // The smoke and its journal's photos are gone, as after a deletion from another device.
    void removeSmoke(const QString &accountID, const QString &smokeID);
    // For tests: the stored renditions of a photo, replaced as they are.
    StoredPhoto *photo(const QString &photoID);
    const StoredPhoto *photo(const QString &photoID) const;
    const std::vector<StoredSmoke> &smokes() const { return m_smokes; }

    // The smoke as the service answers it.
    cinderly::models::SmokeDetail detail(const StoredSmoke &stored) const;

private:
    using SmokeHandler = std::function<DevResponse(const CinderlyCall &, StoredSmoke &)>;

    void registerJournalRoutes(CinderlyDevService &service);
    void registerPlanRoutes(CinderlyDevService &service);
    void registerPartRoutes(CinderlyDevService &service);
    // The route of one of the caller's smokes, its id the first capture; 404 for any other.
    CinderlyDevService::Handler onSmoke(SmokeHandler handler);

    DevResponse listSmokes(const CinderlyCall &call) const;
    DevResponse createSmoke(const CinderlyCall &call);

    static std::optional<QString> phaseProblem(const std::vector<cinderly::models::PhaseInput> &inputs);
    // The new phase list: inputs with an id keep that phase, others are new. None when an id
    // names no kept phase.
    std::optional<std::vector<cinderly::models::SmokePhase>> phasesFrom(const std::vector<cinderly::models::PhaseInput> &inputs,
                                                                        const std::vector<cinderly::models::SmokePhase> &kept);
    static std::optional<std::size_t> phaseIndex(const StoredSmoke &stored, const QString &phaseID);
    // Devices start recording as their start phase (or the smoke) starts and stop as their stop
    // phase starts or the smoke finishes; a smoker's recording is a cook on it.
    void refreshDevices(StoredSmoke &stored);
    void startRecording(const StoredSmoke &stored, cinderly::models::SmokeDevice &device, cinderly::models::Timestamp at);
    void stopRecording(const QString &accountID, cinderly::models::SmokeDevice &device, cinderly::models::Timestamp at);
    cinderly::models::SmokeFood makeFood(const QString &smokeID, const cinderly::models::SmokeFoodInput &input, qint64 position);
    // None when the smoker is not one of the account's.
    std::optional<cinderly::models::SmokeDevice> makeDevice(const QString &accountID, const cinderly::models::DeviceKind &kind,
                                                            const std::optional<QString> &smokerID,
                                                            std::optional<QString> startPhaseID,
                                                            std::optional<QString> stopPhaseID);
    void dropPhotos(const cinderly::models::SmokeEntry &entry);
    QString nextID(const QString &prefix);
    // Registers one of the area's routes: a call other than GET counts as a change of its smokes.
    void route(CinderlyDevService &service, const QByteArray &method, const QString &pattern,
               CinderlyDevService::Access access, CinderlyDevService::Handler handler);

    CinderlyDevService *m_service = nullptr;
    std::vector<StoredSmoke> m_smokes;
    QHash<QString, StoredPhoto> m_photos;
    int m_next = 1;
    // Counts the changes of the smokes and stamps each photo's, so that a save copies neither
    // while they stand as kept.
    qint64 m_revision = 0;
};

} // namespace devservices
