#pragma once

#include "DevServices/Http/StateFiles.h"

#include <QtCore/qhash.h>
#include <QtCore/qstring.h>

#include <optional>

namespace devservices {

struct DevRequest;
struct DevResponse;

// An account of the development service.
struct DevAccount
{
    QString accountID;
    QString appleUserID;
    QString email;
    QString name;
};

// The accounts and the session tokens that devices made for them; shared by every area that checks
// a credential.
class DevAccounts
{
public:
    enum class SessionState { none, valid, expired, revoked };

    // The account of an Apple user, opened on first sign-in.
    const DevAccount &accountForAppleUser(const QString &appleUserID, const QString &name);
    // Binds a session token made by the device to the account.
    void openSession(const QString &token, const QString &accountID);

    SessionState sessionState(const QString &token) const;
    // The account of a valid session, else none.
    std::optional<DevAccount> accountForSession(const QString &token) const;
    // The account of the request's bearer session; none when the request carries no valid one.
    std::optional<DevAccount> authenticate(const DevRequest &request) const;

    void endSession(const QString &token);
    // Ends every session of the account as well.
    void deleteAccount(const QString &accountID);
    // For tests: the session reads as expired from now on.
    void expireSession(const QString &token);

    std::optional<DevAccount> account(const QString &accountID) const;

    // The accounts and sessions as a file of the kept state.
    devhttp::StatePart statePart();

private:
    struct Session
    {
        QString accountID;
        SessionState state = SessionState::valid;
    };

    QHash<QString, DevAccount> m_accounts;       // by account id
    QHash<QString, QString> m_accountsByApple;   // Apple user id to account id
    QHash<QString, Session> m_sessions;          // by token
    int m_nextAccount = 1;
};

} // namespace devservices
