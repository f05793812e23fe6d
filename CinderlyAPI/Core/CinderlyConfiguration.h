#pragma once

#include "CinderlyAPI/Core/AppIdentity.h"

#include <QtCore/qstring.h>
#include <QtCore/qurl.h>

#include <chrono>
#include <optional>

namespace cinderly::api {

// The fixed set-up of one client: where the service is, who calls, how long a request may take.
struct CinderlyConfiguration
{
    // The service's origin; request paths are joined to its path.
    QUrl baseURL;
    AppIdentity identity;
    // Sent as "X-Cinderly-Installation" when not empty.
    std::optional<QString> installationID;
    // The limit of each request.
    std::chrono::nanoseconds timeout{std::chrono::seconds(30)};
    // Sent as "User-Agent" when present, also when empty.
    std::optional<QString> userAgent;

    // The service the application uses: an https origin fixed when the build is configured.
    static const QUrl &productionBaseURL();
    // A service on this machine over plain http (the development double's port).
    static const QUrl &localDevelopmentBaseURL();

    // The origin of the live socket: "ws" for an http origin, "wss" for every other; the base URL
    // itself when that gives no URL.
    QUrl socketBaseURL() const;

    bool operator==(const CinderlyConfiguration &) const = default;
};

size_t qHash(const CinderlyConfiguration &configuration, size_t seed = 0);

} // namespace cinderly::api
