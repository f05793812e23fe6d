#pragma once

#include <QtCore/qstring.h>
#include <QtCore/qurl.h>

#include <optional>

namespace tessel {

// The two checks that guard the browser sign-in with Apple: the authorization address the service
// hands out, before the browser opens it, and the callback address, before its ticket is used.
// Both refuse with TesselError::invalidResponse() and never say which rule failed.
struct AppleWebSignIn
{
    // Passes only an https address on Apple's authorization host, path "/auth/authorize", without
    // user, port or fragment, whose query names the expected state and nonce (hash) once each.
    static void checkAuthorizationURL(const QString &address, const QString &state, const QString &nonce);
    // The same for a client of the service at this origin. The local development service (plain
    // http on loopback) plays Apple's page at its own origin, so its clients also take that page;
    // every other origin gets the check above.
    static void checkAuthorizationURL(const QString &address, const QString &state, const QString &nonce,
                                      const QUrl &serviceBaseURL);

    // The ticket of a callback "<scheme>://callback?state=...&ticket=...", or none when the user
    // cancelled.
    static std::optional<QString> callbackTicket(const QString &address, const QString &scheme, const QString &state);
};

} // namespace tessel
