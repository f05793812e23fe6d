/*
 * Answers requests for a credential from nothing, a fixed token, supplied functions or a pair of
 * other providers, and passes on the news of a refusal. An empty optional means there is nothing
 * to offer, an exception that the source failed; the paired provider takes either as a reason to
 * ask its second source. Refusals end in a default that does nothing unless a provider overrides
 * it.
 */
#include "CinderlyAPI/Core/AuthProviders.h"

#include "CinderlyAPI/Core/APILog.h"

#include "TesselCore/SafeLogDescription.h"
#include "TesselCore/TesselLogger.h"

#include "Platform/Tasks/TaskErrors.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

platform::Task<void> AuthProvider::rejected(AuthCredential, AuthRejection)
{
    co_return;
}

platform::Task<std::optional<AuthCredential>> NoAuthProvider::credential(bool)
{
    co_return std::nullopt;
}

platform::Task<std::optional<AuthCredential>> TokenAuthProvider::credential(bool)
{
    if (m_token.isEmpty())
        co_return std::nullopt;
    co_return AuthCredential::bearer(m_token);
}

platform::Task<std::optional<AuthCredential>> ClosureAuthProvider::credential(bool refresh)
{
    co_return co_await m_supply(refresh);
}

platform::Task<void> ClosureAuthProvider::rejected(AuthCredential credential, AuthRejection reason)
{
    if (m_rejected)
        co_await m_rejected(std::move(credential), reason);
}

platform::Task<std::optional<AuthCredential>> FallbackAuthProvider::credential(bool refresh)
{
    // Declared outside the try because C++ forbids co_await in a catch block: the handler only
    // logs, and the fallback is asked after it.
    std::optional<AuthCredential> primary;
    try {
        primary = co_await m_primary->credential(refresh);
    } catch (const platform::CancellationError &) {
        // A cancelled caller must not set off a second lookup.
        throw;
    } catch (...) {
        // The fallback stands in for a primary that cannot give one now (paused, failing).
        apiLog().debug(u"Primary credential unavailable, asking the fallback: "_s
                       + tessel::safeLogDescription(std::current_exception()));
    }
    if (primary)
        co_return primary;
    co_return co_await m_fallback->credential(refresh);
}

platform::Task<void> FallbackAuthProvider::rejected(AuthCredential credential, AuthRejection reason)
{
    if (credential.scheme == AuthCredential::Scheme::tesselAssertion)
        co_await m_primary->rejected(std::move(credential), reason);
    else
        co_await m_fallback->rejected(std::move(credential), reason);
}

} // namespace cinderly::api
