/*
 * Answers the support views' questions about the application by forwarding to the account model
 * and to a diagnostic context built on it. The application context adds what the account does not
 * know: the smokers in the report header and the attachments, both fetched through callbacks at
 * the time of asking. Changes of the inner context are passed on as its own. The demo context has
 * no account and refuses to send.
 */
#include "Cinderly/App/SupportContexts.h"

#include "TesselAccount/AccountDiagnosticContext.h"
#include "TesselAccount/AccountModel.h"

namespace cinderly {

// The model is held by reference and must outlive this context. Either callback may be empty.
AppSupportContext::AppSupportContext(tessel::AccountModel &account, Smokers smokers, Attachments attachments)
    : m_account(account)
    , m_accountContext(std::make_unique<tessel::AccountDiagnosticContext>(&account))
    , m_smokers(std::move(smokers))
    , m_attachments(std::move(attachments))
{
    connect(m_accountContext.get(), &tessel::DiagnosticSupportContext::changed, this,
            &tessel::DiagnosticSupportContext::changed);
}

// Defined here, where AccountDiagnosticContext is complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
AppSupportContext::~AppSupportContext() = default;

tessel::TesselClient AppSupportContext::client() const
{
    return m_account.client();
}

std::optional<QString> AppSupportContext::sessionToken() const
{
    const auto &account = m_account.account();
    // An account with an empty token counts as having no session, while accountID() still reports
    // its id.
    if (!account || account->token.isEmpty())
        return std::nullopt;
    return account->token;
}

std::optional<QString> AppSupportContext::accountID() const
{
    const auto &account = m_account.account();
    return account ? std::optional<QString>(account->accountID) : std::nullopt;
}

QString AppSupportContext::deviceID() const
{
    return m_account.device().id;
}

std::shared_ptr<tessel::DiagnosticSupportContext> AppSupportContext::diagnosticContext() const
{
    // Works only while a shared_ptr owns this object; otherwise shared_from_this() throws
    // std::bad_weak_ptr. The cast is needed because a const method gets a pointer to const.
    return std::const_pointer_cast<AppSupportContext>(shared_from_this());
}

bool AppSupportContext::diagnosticsEnabled() const { return m_accountContext->diagnosticsEnabled(); }
bool AppSupportContext::isOnline() const { return m_accountContext->isOnline(); }
bool AppSupportContext::isSignedIn() const { return m_account.isSignedIn(); }
QString AppSupportContext::accountDescription() const { return m_accountContext->accountDescription(); }
QString AppSupportContext::accountEmail() const { return m_accountContext->accountEmail(); }

QString AppSupportContext::reportHeader() const
{
    const QStringList smokers = m_smokers ? m_smokers() : QStringList();
    // Two smokers, "Patio" and "Garage", add the lines "Smokers: 2", "Patio" and "Garage"; without
    // a callback the line reads "Smokers: 0".
    QStringList lines{m_accountContext->reportHeader(), QStringLiteral("Smokers: ") + QString::number(smokers.size())};
    lines += smokers;
    return lines.join(u'\n');
}

platform::Task<QList<tessel::SupportAttachment>> AppSupportContext::attachments()
{
    if (!m_attachments)
        co_return QList<tessel::SupportAttachment>();
    // The coroutine keeps a bare `this`, so the context has to stay alive while the task runs.
    co_return co_await m_attachments();
}

platform::Task<QString> AppSupportContext::submitDiagnostics(tessel::DiagnosticFile archive, QString description,
                                                             QString email)
{
    co_return co_await m_accountContext->submitDiagnostics(std::move(archive), std::move(description), std::move(email));
}

platform::Task<QString> DemoSupportContext::submitDiagnostics(tessel::DiagnosticFile, QString, QString)
{
    throw SupportUnavailable();
    // Never reached, but a co_return makes the function a coroutine, so the exception goes through
    // the task's promise instead of straight out of the call.
    co_return QString();
}

} // namespace cinderly

#include "moc_SupportContexts.cpp"
