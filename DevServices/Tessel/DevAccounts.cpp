#include "DevServices/Tessel/DevAccounts.h"

#include "DevServices/Tessel/DevExchange.h"

using namespace Qt::StringLiterals;

namespace devservices {

const DevAccount &DevAccounts::accountForAppleUser(const QString &appleUserID, const QString &name)
{
    if (const auto known = m_accountsByApple.constFind(appleUserID); known != m_accountsByApple.cend())
        return m_accounts[known.value()];
    const QString accountID = u"acct-dev-"_s + QString::number(m_nextAccount++).rightJustified(4, u'0');
    DevAccount account{accountID, appleUserID, accountID + u"@privaterelay.example"_s,
                       name.isEmpty() ? u"Cinderly Cook"_s : name};
    m_accountsByApple.insert(appleUserID, accountID);
    return m_accounts[accountID] = std::move(account);
}

void DevAccounts::openSession(const QString &token, const QString &accountID)
{
    m_sessions.insert(token, Session{accountID, SessionState::valid});
}

DevAccounts::SessionState DevAccounts::sessionState(const QString &token) const
{
    const auto found = m_sessions.constFind(token);
    return found == m_sessions.cend() ? SessionState::none : found->state;
}

std::optional<DevAccount> DevAccounts::accountForSession(const QString &token) const
{
    const auto found = m_sessions.constFind(token);
    if (found == m_sessions.cend() || found->state != SessionState::valid)
        return std::nullopt;
    return account(found->accountID);
}

std::optional<DevAccount> DevAccounts::authenticate(const DevRequest &request) const
{
    const std::optional<QString> token = request.bearerToken();
    return token ? accountForSession(*token) : std::nullopt;
}

void DevAccounts::endSession(const QString &token)
{
    if (const auto found = m_sessions.find(token); found != m_sessions.end())
        found->state = SessionState::revoked;
}

void DevAccounts::deleteAccount(const QString &accountID)
{
    for (Session &session : m_sessions) {
        if (session.accountID == accountID)
            session.state = SessionState::revoked;
    }
    if (const auto found = m_accounts.constFind(accountID); found != m_accounts.cend())
        m_accountsByApple.remove(found->appleUserID);
    m_accounts.remove(accountID);
}

void DevAccounts::expireSession(const QString &token)
{
    if (const auto found = m_sessions.find(token); found != m_sessions.end())
        found->state = SessionState::expired;
}

std::optional<DevAccount> DevAccounts::account(const QString &accountID) const
{
    const auto found = m_accounts.constFind(accountID);
    return found == m_accounts.cend() ? std::nullopt : std::optional<DevAccount>(*found);
}

} // namespace devservices
