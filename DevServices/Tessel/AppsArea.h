#pragma once

#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/OurAppDestination.h"
#include "TesselCore/PromotedApp.h"

#include <QtCore/qlist.h>

#include <utility>

namespace devservices {

// The maker's catalogue of other apps, answered with an entity tag (304 while it is current), and
// the reports of the destinations users chose.
class AppsArea final : public DevArea
{
public:
    AppsArea();

    void registerRoutes(TesselDevService &service) override;

    void setApps(QList<tessel::PromotedApp> apps) { m_apps = std::move(apps); }
    const QList<tessel::PromotedApp> &apps() const { return m_apps; }
    // The taps reported, in order: app id and destination.
    const QList<std::pair<QString, tessel::OurAppDestination>> &taps() const { return m_taps; }

private:
    DevResponse list(const DevRequest &request) const;
    DevResponse tap(const DevRequest &request);

    QList<tessel::PromotedApp> m_apps;
    QList<std::pair<QString, tessel::OurAppDestination>> m_taps;
};

} // namespace devservices
