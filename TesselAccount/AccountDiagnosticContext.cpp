#include "TesselAccount/AccountDiagnosticContext.h"

#include "TesselAccount/AccountModel.h"

#include "TesselDiagnostics/DiagnosticReport.h"

using namespace Qt::StringLiterals;

namespace tessel {

AccountDiagnosticContext::AccountDiagnosticContext(AccountModel *account, QObject *parent)
    : DiagnosticSupportContext(parent), m_account(account)
{
    if (!account)
        return;
    for (const auto signal : {&AccountModel::accountChanged, &AccountModel::isOnlineChanged,
                              &AccountModel::releaseStatusChanged})
        connect(account, signal, this, &DiagnosticSupportContext::changed);
}

bool AccountDiagnosticContext::diagnosticsEnabled() const
{
    return m_account && m_account->diagnosticsEnabled();
}

bool AccountDiagnosticContext::isOnline() const
{
    return m_account && m_account->isOnline();
}

bool AccountDiagnosticContext::isSignedIn() const
{
    return m_account && m_account->isSignedIn();
}

QString AccountDiagnosticContext::accountDescription() const
{
    if (!isSignedIn() || !m_account->account())
        return u"Not signed in"_s;
    const StoredAccount &account = *m_account->account();
    if (!account.email.isEmpty())
        return account.email;
    if (!account.name.isEmpty())
        return account.name;
    return u"Signed in with Apple"_s;
}

QString AccountDiagnosticContext::accountEmail() const
{
    if (!isSignedIn() || !m_account->account())
        return {};
    return m_account->account()->email;
}

QString AccountDiagnosticContext::reportHeader() const
{
    if (!m_account)
        return {};
    const DeviceDescription &device = m_account->device();
    return DiagnosticReport::text(std::nullopt, m_account->client().identity(), device.id, device.model,
                                  device.osVersion, m_account->supportStatusLines());
}

platform::Task<QString> AccountDiagnosticContext::submitDiagnostics(DiagnosticFile archive, QString description,
                                                                    QString email)
{
    if (!m_account)
        throw TesselError::transport(u"unavailable"_s);
    const DiagnosticReceipt receipt = co_await m_account->submitDiagnostics(archive.url, std::move(description),
                                                                            std::move(email), std::nullopt);
    co_return receipt.reference;
}

} // namespace tessel

#include "moc_AccountDiagnosticContext.cpp"
