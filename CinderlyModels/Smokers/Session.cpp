/*
 * Prints a session for test output with its CSRF token hidden, and holds the one instantiation of
 * the session's JSON coders.
 */
#include "CinderlyModels/Smokers/Session.h"

#include "CinderlyModels/Smokers/Redacted.h"

#include <ostream>

namespace cinderly::models {

void PrintTo(const Session &session, std::ostream *out)
{
    *out << "Session{";
    redacted::text(*out, "accountId", session.accountId);
    *out << ", credential: " << platform::json::rawValueView(session.credential)
         << ", client: " << platform::json::rawValueView(session.client) << ", isPrerelease: " << session.isPrerelease << ", ";
    // Passes just the token's presence, so its text cannot reach the stream.
    redacted::secret(*out, "csrfToken", session.csrfToken.has_value());
    *out << ", expiresAt: ";
    if (session.expiresAt)
        *out << session.expiresAt->milliseconds;
    else
        *out << "none";
    *out << '}';
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Session);
