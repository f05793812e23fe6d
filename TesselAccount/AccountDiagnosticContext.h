#pragma once

#include "TesselAccount/DiagnosticSupportContext.h"

#include <QtCore/qpointer.h>

namespace tessel {

class AccountModel;

// The account model's answers to the diagnostics: its service status, connectivity, account and
// device, and its upload. Once the account model is gone, nothing can be sent.
class AccountDiagnosticContext final : public DiagnosticSupportContext
{
    Q_OBJECT

public:
    explicit AccountDiagnosticContext(AccountModel *account, QObject *parent = nullptr);

    bool diagnosticsEnabled() const override;
    bool isOnline() const override;
    bool isSignedIn() const override;
    QString accountDescription() const override;
    QString accountEmail() const override;
    QString reportHeader() const override;
    platform::Task<QString> submitDiagnostics(DiagnosticFile archive, QString description, QString email) override;

private:
    QPointer<AccountModel> m_account;
};

} // namespace tessel
