/*
 * Reads the session token from the account each time a credential is asked for and keeps no copy,
 * so a changed token is used from the next request on.
 */
#include "CinderlyTessel/TesselAuth.h"

#include "CinderlyTessel/TesselAccountSource.h"

namespace cinderly::api {

platform::Task<std::optional<AuthCredential>> TesselAuth::credential(bool)
{
    const std::optional<tessel::StoredAccount> account = m_account->account();
    if (!m_account->isSignedIn() || !account || account->token.isEmpty())
        co_return std::nullopt;
    co_return AuthCredential::bearer(account->token);
}

platform::Task<void> TesselAuth::rejected(AuthCredential, AuthRejection reason)
{
    // An interval of zero keeps a check-in that has just ended from causing this one to be
    // skipped. Other reasons for a rejection start none.
    if (reason == AuthRejection::unauthenticated)
        co_await m_account->checkIn(std::chrono::nanoseconds(0));
}

} // namespace cinderly::api
