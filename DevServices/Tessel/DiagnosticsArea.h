#pragma once

#include "DevServices/Tessel/TesselDevService.h"

#include <QtCore/qhash.h>

#include <optional>

namespace devservices {

// The two-step diagnostics upload: a report is filed and answered with a ticket, then its archive is
// uploaded under the ticket's own credential. Only the most recent reports are kept, archives and
// all; an older one is gone as if the service had processed it.
class DiagnosticsArea final : public DevArea
{
public:
    struct Report
    {
        QString id;
        QString reference;
        QString uploadToken;
        QString accountID; // empty for a report sent without signing in
        QString deviceID;
        QString description;
        QString email;
        std::optional<QString> category;
        qint64 bytes = 0;
        std::optional<QByteArray> archive;
        QString receivedAt;
    };

    static constexpr int keptReports = 16;

    void registerRoutes(TesselDevService &service) override;

    std::optional<Report> report(const QString &id) const;

private:
    DevResponse file(TesselDevService &service, const DevRequest &request);
    DevResponse upload(const DevRequest &request);

    QHash<QString, Report> m_reports;
    int m_nextReport = 1;
};

} // namespace devservices
