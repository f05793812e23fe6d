#pragma once

#include <QtCore/qstring.h>
#include <QtCore/qurl.h>

namespace tessel {

// Where a Tessel client finds its service: the project, the base address and the URL scheme under
// which the browser sign-in returns to the application.
struct TesselConfiguration
{
    QString projectID;
    QUrl baseURL;
    QString authCallbackScheme;

    bool operator==(const TesselConfiguration &) const = default;

    // The base address followed by the project segment and "v1"; endpoint paths go below it.
    QUrl apiRootURL() const;

    // Built once from the build configuration; the application uses only the production one.
    static const QUrl &productionBaseURL();
    static const QUrl &stagingBaseURL();
};

} // namespace tessel
