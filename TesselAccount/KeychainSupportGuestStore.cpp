/*
 * Stores the guest token as UTF-8 bytes in a keychain item, and presents the account model as a
 * support context. The context holds a reference to the model and reads it at every call, so a
 * changed account shows at the next call and the model must outlive the context.
 */
#include "TesselAccount/KeychainSupportGuestStore.h"

#include "TesselAccount/AccountDiagnosticContext.h"
#include "TesselAccount/AccountModel.h"

#include <QtCore/qstringconverter.h>

using namespace Qt::StringLiterals;

namespace tessel {

KeychainSupportGuestStore::KeychainSupportGuestStore(const QString &service)
    : m_item(service, u"support-guest"_s, u"Support Tickets"_s)
{
}

KeychainSupportGuestStore::KeychainSupportGuestStore(const QString &service, KeychainCalls calls)
    : m_item(service, u"support-guest"_s, u"Support Tickets"_s, std::move(calls))
{
}

std::optional<QString> KeychainSupportGuestStore::load()
{
    const std::optional<QByteArray> data = m_item.read();
    if (!data)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion to QString is what runs the decoder, so the error check must come after it.
    // Being stateless, the decoder also counts a character cut off at the end as an error.
    QString text = decoder.decode(*data);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

void KeychainSupportGuestStore::save(const std::optional<QString> &token)
{
    m_item.set(token ? std::optional(token->toUtf8()) : std::nullopt);
}

AccountSupportContext::AccountSupportContext(AccountModel &account)
    : m_account(account)
    , m_diagnostics(std::make_shared<AccountDiagnosticContext>(&account))
{
}

TesselClient AccountSupportContext::client() const
{
    return m_account.client();
}

std::optional<QString> AccountSupportContext::sessionToken() const
{
    const std::optional<StoredAccount> &account = m_account.account();
    // An account with an empty token counts as having no session, though accountID() still reports
    // its ID.
    if (!account || account->token.isEmpty())
        return std::nullopt;
    return account->token;
}

std::optional<QString> AccountSupportContext::accountID() const
{
    const std::optional<StoredAccount> &account = m_account.account();
    return account ? std::optional(account->accountID) : std::nullopt;
}

QString AccountSupportContext::deviceID() const
{
    return m_account.device().id;
}

} // namespace tessel
