// Ending a session the service no longer accepts, and forgetting the account on this machine.

#include "TesselAccount/AccountModel.h"

#include "TesselAccount/AccountLog.h"
#include "TesselAccount/AccountText.h"

#include "TesselCore/LogSafeText.h"
#include "TesselCore/TesselLogger.h"

using namespace Qt::StringLiterals;

namespace tessel {

platform::Task<void> AccountModel::expireSession(QString token)
{
    if (!m_account || m_account->token != token || token.isEmpty())
        co_return;
    accountLogger().notice(u"The session for account "_s
                           + logSafeText(accounttext::leadingCharacters(m_account->accountID))
                           + u" expired"_s);
    setExpiredSessionToken(token);
    StoredAccount ended = *m_account;
    ended.token.clear();
    co_await persist(std::move(ended));
}

platform::Task<void> AccountModel::checkAppleCredential()
{
    if (!m_isOnline || m_client.identity().channel.isDirect())
        co_return;
    if (!m_account || m_account->token.isEmpty())
        co_return;
    const QString token = m_account->token;

    AppleCredentialState state = AppleCredentialState::notFound;
    try {
        state = co_await m_appleCredentialState(m_account->appleUserID);
    } catch (...) {
        // Apple could not be asked; nothing is known, so nothing changes.
        co_return;
    }
    if (state != AppleCredentialState::revoked)
        co_return;
    if (!m_account || m_account->token != token)
        co_return;
    accountLogger().notice(u"Apple reports the credential revoked; forgetting the account"_s);
    co_await forgetAccount();
}

platform::Task<bool> AccountModel::forgetAccount()
{
    setExpiredSessionToken(std::nullopt);
    // Requests still running cannot fill the cache again: no account is stored any more.
    setAssertion(std::nullopt);
    co_return co_await persist(std::nullopt);
}

} // namespace tessel
