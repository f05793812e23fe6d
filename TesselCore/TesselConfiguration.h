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
    // The base address as it was written in the configuration, when it was given as text. A URL
    // lower-cases its host, and the support website's choice reads the host as written.
    QString baseURLText{};

    bool operator==(const TesselConfiguration &) const = default;

    // The base address followed by the project segment and "v1"; endpoint paths go below it.
    QUrl apiRootURL() const;
    // The host of the base address as written: in `baseURLText`, or in the build's configuration for
    // the built-in addresses; else the URL's own host; empty when there is none.
    QString configuredHost() const;

    // Built once from the build configuration; the application uses only the production one.
    static const QUrl &productionBaseURL();
    static const QUrl &stagingBaseURL();
};

} // namespace tessel
