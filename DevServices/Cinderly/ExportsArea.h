#pragma once

#include "DevServices/Cinderly/CinderlyDevService.h"

#include "CinderlyModels/Foundation/Exports.h"

#include "Platform/Tasks/Clock.h"

#include <chrono>
#include <vector>

namespace devservices {

// The account's export jobs: a ZIP file of one cook, one smoke or every cook, as JSON or CSV,
// ready a short while after it is asked for. Downloads may be sent on to a storage address that
// takes no credential, as the real service's are.
class ExportsArea final : public CinderlyArea
{
public:
    struct StoredExport
    {
        QString accountID;
        cinderly::models::Export job;
        platform::Clock::Instant readyAt;
        QByteArray zip;
        // Served from disk in place of zip (large files for benchmarks).
        QString file;
        // The unguessable part of the storage address.
        QString storageToken;
        // Changes with the job, so that its kept file is written again only then.
        qint64 revision = 0;
    };

    void registerRoutes(CinderlyDevService &service) override;
    std::vector<devhttp::StatePart> stateParts() override;

    // How long a job takes on the service's clock.
    void setDuration(platform::Clock::Duration duration) { m_duration = duration; }
    // Downloads answer 302 with "/storage/exports/<token>" on this service instead of the file.
    void setRedirectsToStorage(bool redirects) { m_redirectsToStorage = redirects; }
    // A finished export of everything whose file is the one given, read from disk on each download.
    QString addFileExport(const QString &accountID, const QString &file);
    const std::vector<StoredExport> &exports() const { return m_exports; }

private:
    DevResponse create(const CinderlyCall &call);
    StoredExport *find(const CinderlyCall &call, const QString &exportID);
    // Finishes the job once its time has come.
    const cinderly::models::Export &presented(StoredExport &stored);
    QByteArray zipOf(const StoredExport &stored) const;
    DevResponse fileOf(const StoredExport &stored) const;

    CinderlyDevService *m_service = nullptr;
    std::vector<StoredExport> m_exports;
    platform::Clock::Duration m_duration = std::chrono::seconds(1);
    bool m_redirectsToStorage = false;
    int m_next = 1;
    // Goes on from run to run, as the kept files' revisions do.
    qint64 m_revision = 0;
};

} // namespace devservices
