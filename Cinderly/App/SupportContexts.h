#pragma once

#include "TesselAccount/DiagnosticSupportContext.h"
#include "TesselAccount/SupportContext.h"

#include <QtCore/qpointer.h>
#include <QtCore/qstringlist.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace tessel {
class AccountDiagnosticContext;
class AccountModel;
}

namespace cinderly {

// What the support conversations and the diagnostics form learn of the running application: the
// account model's answers, with a line per smoker in the report header and the application's own
// attachments.
class AppSupportContext final : public tessel::DiagnosticSupportContext,
                                public tessel::SupportContext,
                                public std::enable_shared_from_this<AppSupportContext>
{
    Q_OBJECT

public:
    using Smokers = std::function<QStringList()>;
    using Attachments = std::function<platform::Task<QList<tessel::SupportAttachment>>()>;

    AppSupportContext(tessel::AccountModel &account, Smokers smokers, Attachments attachments);
    ~AppSupportContext() override;

    tessel::TesselClient client() const override;
    std::optional<QString> sessionToken() const override;
    std::optional<QString> accountID() const override;
    QString deviceID() const override;
    std::shared_ptr<tessel::DiagnosticSupportContext> diagnosticContext() const override;

    bool diagnosticsEnabled() const override;
    bool isOnline() const override;
    bool isSignedIn() const override;
    QString accountDescription() const override;
    QString accountEmail() const override;
    // The account's header, "Smokers: " and their count, then a line per smoker.
    QString reportHeader() const override;
    platform::Task<QList<tessel::SupportAttachment>> attachments() override;
    platform::Task<QString> submitDiagnostics(tessel::DiagnosticFile archive, QString description, QString email) override;

private:
    tessel::AccountModel &m_account;
    std::unique_ptr<tessel::AccountDiagnosticContext> m_accountContext;
    Smokers m_smokers;
    Attachments m_attachments;
};

// A context without an account: nobody is signed in, and nothing can be sent.
class DemoSupportContext final : public tessel::DiagnosticSupportContext
{
    Q_OBJECT

public:
    class SupportUnavailable : public std::runtime_error
    {
    public:
        SupportUnavailable() : std::runtime_error("Exit demo mode to send logs to Support.") {}
    };

    using tessel::DiagnosticSupportContext::DiagnosticSupportContext;

    bool diagnosticsEnabled() const override { return false; }
    bool isOnline() const override { return false; }
    bool isSignedIn() const override { return false; }
    QString accountDescription() const override { return QStringLiteral("Not signed in"); }
    QString accountEmail() const override { return {}; }
    QString reportHeader() const override { return QStringLiteral("Cinderly support report"); }
    platform::Task<QString> submitDiagnostics(tessel::DiagnosticFile archive, QString description, QString email) override;
};

} // namespace cinderly
