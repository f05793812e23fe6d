#pragma once

#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/OurAppDestination.h"
#include "TesselCore/PromotedApp.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qhash.h>
#include <QtCore/qlist.h>

#include <utility>

namespace devservices {

// The maker's catalogue of other apps, answered with an entity tag (304 while it is current), the
// apps' icons, and the reports of the destinations users chose (the latest few hundred).
class AppsArea final : public DevArea
{
public:
    AppsArea();

    void registerRoutes(TesselDevService &service) override;

    void setApps(QList<tessel::PromotedApp> apps) { m_apps = std::move(apps); }
    const QList<tessel::PromotedApp> &apps() const { return m_apps; }
    // The taps reported, in order: app id and destination.
    const QList<std::pair<QString, tessel::OurAppDestination>> &taps() const { return m_taps; }
    // The picture served at "apps/<id>/icon" for a listed app: a small orange square unless set.
    void setIcon(const QString &appID, QByteArray bytes) { m_icons.insert(appID, std::move(bytes)); }
    static QByteArray defaultIcon();

    static constexpr qsizetype tapLimit = 500;

private:
    DevResponse list(const DevRequest &request) const;
    DevResponse tap(const DevRequest &request);
    DevResponse icon(const DevRequest &request) const;

    QList<tessel::PromotedApp> m_apps;
    QList<std::pair<QString, tessel::OurAppDestination>> m_taps;
    QHash<QString, QByteArray> m_icons;
};

} // namespace devservices
