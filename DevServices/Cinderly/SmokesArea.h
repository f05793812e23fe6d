#pragma once

#include "DevServices/Cinderly/CinderlyDevService.h"

#include "CinderlyModels/Smokes/Smoke.h"

#include <QtCore/qhash.h>

#include <optional>
#include <vector>

namespace devservices {

// The account's smokes with their phases, devices, foods and journal, and the photos of the
// journal with the bytes of both renditions. The schedule and the counts are worked out on
// every answer from what is stored.
class SmokesArea final : public CinderlyArea
{
public:
    struct StoredSmoke
    {
        QString accountID;
        // The smoke's own fields, phases, foods and entries; the rest is derived when answered.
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
    };

    // The largest rendition the service takes.
    static constexpr qsizetype maxPhotoBytes = 4 * 1024 * 1024;

    void registerRoutes(CinderlyDevService &service) override;

    // For tests: a planned smoke of this account with one smoke phase of four hours.
    StoredSmoke &addSmoke(const QString &accountID, const QString &title);
    StoredSmoke *find(const QString &accountID, const QString &smokeID);
    // For tests: the stored renditions of a photo, replaced as they are.
    StoredPhoto *photo(const QString &photoID);
    const std::vector<StoredSmoke> &smokes() const { return m_smokes; }

    // The smoke as the service answers it.
    cinderly::models::SmokeDetail detail(const StoredSmoke &stored) const;

private:
    void registerJournalRoutes(CinderlyDevService &service);
    void dropPhotos(const cinderly::models::SmokeEntry &entry);
    QString nextID(const QString &prefix);

    std::vector<StoredSmoke> m_smokes;
    QHash<QString, StoredPhoto> m_photos;
    int m_next = 1;
};

} // namespace devservices
