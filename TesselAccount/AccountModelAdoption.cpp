// Adopting a session, signing out, deleting the account, and telling the user when one of them
// failed.

#include "TesselAccount/AccountModel.h"

#include "TesselAccount/AccountLog.h"
#include "TesselAccount/AccountStore.h"
#include "TesselAccount/AccountText.h"

#include "TesselDevice/CredentialWork.h"

#include "TesselCore/LogSafeText.h"
#include "TesselCore/SafeLogDescription.h"
#include "TesselCore/TesselLogger.h"

#include "Platform/UserDefaults.h"

using namespace Qt::StringLiterals;

namespace tessel {

void AccountModel::adoptSignIn(const AccountSummary &summary, const QString &token, const QString &appleUserID)
{
    const StoredAccount account{summary.accountID, token, appleUserID, summary.email, summary.name};
    setNotice(std::nullopt);
    const quint64 version = applyAccountChange(account);
    // Written on the credential queue behind the writes recorded before it, and waited for here, so
    // that an older change can never land after this one and keep the flag's promise.
    std::exception_ptr failure;
    try {
        CredentialWork::performAndWait([store = m_store, account] { store->save(account); });
    } catch (...) {
        failure = std::current_exception();
    }
    finishStoreWrite(version, failure);
    setExpiredSessionToken(std::nullopt);
    accountLogger().notice(u"Signed in: account "_s
                           + logSafeText(accounttext::leadingCharacters(summary.accountID)));
}

platform::Task<void> AccountModel::runAccountWillEnd(Ending ending)
{
    if (!m_accountWillEnd)
        co_return;
    try {
        co_await m_accountWillEnd(ending);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        // The user asked for the account to end; a failing hook does not keep it.
        accountLogger().error(u"The application could not prepare for the account to end"_s, std::current_exception());
    }
}

platform::Task<void> AccountModel::signOut()
{
    if (activity() != Activity::idle || !m_account)
        co_return;
    const StoredAccount kept = *m_account;
    setOperationKind(Operation::Kind::signingOut);
    try {
        co_await runAccountWillEnd(Ending::signOut);
        co_await forgetAccount();
    } catch (...) {
        setOperationKind(Operation::Kind::idle);
        throw;
    }
    // An expired session, or one left behind offline, stays valid at the service.
    if (!kept.token.isEmpty() && m_isOnline) {
        const QUuid id = QUuid::createUuid();
        m_signOutTasks.insert(id, platform::launch(this, endSession(id, kept.token)));
        Q_EMIT signOutTasksChanged();
    }
    setOperationKind(Operation::Kind::idle);
}

platform::Task<void> AccountModel::endSession(QUuid id, QString token)
{
    try {
        co_await m_client.endSession(token);
    } catch (...) {
        // The device has already forgotten the session; nothing is left to tell the user.
    }
    if (m_signOutTasks.remove(id) > 0)
        Q_EMIT signOutTasksChanged();
}

platform::Task<bool> AccountModel::deleteAccount()
{
    if (activity() != Activity::idle || !m_account || m_account->token.isEmpty())
        co_return false;
    const QString token = m_account->token;
    setOperationKind(Operation::Kind::deleting);
    accountLogger().notice(u"Deleting account "_s
                           + logSafeText(accounttext::leadingCharacters(m_account->accountID))
                           + u" at the user's request"_s);

    std::exception_ptr failure;
    bool deleted = false;
    try {
        co_await m_client.deleteAccount(token);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        if (failure) {
            if (!accounttext::isCancellation(failure))
                co_await fail(failure, token, u"Could Not Delete Account"_s, u"account deletion"_s);
        } else if (isCurrentSession(token)) {
            co_await runAccountWillEnd(Ending::deletion);
            const bool removed = co_await forgetAccount();
            accountLogger().notice(u"Account deleted"_s);
            QString text = u"Your "_s + m_appName + u" account has been deleted."_s;
            if (!removed)
                text += u" The saved sign-in could not be removed from this device. "_s + m_appName
                        + u" will ignore it at launch."_s;
            setNotice(Notice{u"Account Deleted"_s, text});
            deleted = true;
        }
    } catch (...) {
        setOperationKind(Operation::Kind::idle);
        throw;
    }
    setOperationKind(Operation::Kind::idle);
    co_return deleted;
}

platform::Task<void> AccountModel::fail(std::exception_ptr error, QString token, QString title, QString during)
{
    // A failure of a session that is no longer current is neither logged nor shown.
    if (!isCurrentSession(token))
        co_return;
    accountLogger().error(u"The "_s + during + u" failed"_s, error);
    if (accounttext::isHTTPStatus(error, 401))
        co_await expireSession(token);
    QString text = accounttext::userText(error);
    if (m_defaults->boolValue(m_storage.suppressAccountRestoreKey).value_or(false))
        text += u"\n\n"_s + storageNotice().text;
    setNotice(Notice{std::move(title), std::move(text)});
}

bool AccountModel::isCurrentSession(const QString &token) const
{
    if (!m_account)
        return false;
    if (m_account->token == token)
        return true;
    if (!m_account->token.isEmpty())
        return false;
    return m_expiredSessionToken == token;
}

// The views' actions

void AccountModel::requestBrowserSignIn(QWindow *anchor)
{
    platform::launch(this, signInWithAppleInBrowser(QPointer(anchor)));
}

void AccountModel::requestNativeSignIn(QWindow *anchor)
{
    platform::launch(this, signInWithAppleNatively(QPointer(anchor)));
}

void AccountModel::requestSignOut()
{
    platform::launch(this, signOut());
}

void AccountModel::requestAccountDeletion()
{
    platform::launch(this, deleteAccount());
}

void AccountModel::dismissNotice()
{
    setNotice(std::nullopt);
}

} // namespace tessel
