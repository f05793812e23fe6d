#pragma once

#include "TesselTransport/TesselClient.h"

#include "Platform/Tasks/Task.h"

#include <QtCore/qstring.h>

#include <memory>
#include <optional>

namespace tessel {

class DiagnosticSupportContext;

// The account side as the support model sees it; read on the main thread, afresh at every use.
class SupportContext
{
public:
    virtual ~SupportContext() = default;

    virtual TesselClient client() const = 0;
    // None when no account is signed in.
    virtual std::optional<QString> sessionToken() const = 0;
    virtual std::optional<QString> accountID() const = 0;
    virtual QString deviceID() const = 0;
    // What the diagnostics form and the diagnostic archive of a send read; none: the support window
    // offers no diagnostics.
    virtual std::shared_ptr<DiagnosticSupportContext> diagnosticContext() const { return nullptr; }
};

class AccountModel;

// The account model as a support context; its diagnostics are the account's own.
class AccountSupportContext final : public SupportContext
{
public:
    explicit AccountSupportContext(AccountModel &account);

    TesselClient client() const override;
    std::optional<QString> sessionToken() const override;
    std::optional<QString> accountID() const override;
    QString deviceID() const override;
    std::shared_ptr<DiagnosticSupportContext> diagnosticContext() const override { return m_diagnostics; }

private:
    const AccountModel &m_account;
    const std::shared_ptr<DiagnosticSupportContext> m_diagnostics;
};

// Keeps this installation's guest token; blocking calls, run on the credential queue.
class SupportGuestStore
{
public:
    virtual ~SupportGuestStore() = default;
    virtual std::optional<QString> load() = 0;
    // None removes what is stored.
    virtual void save(const std::optional<QString> &token) = 0;
};

// The push environment this build was signed for. This platform has no push service, so there is
// none and device tokens are never registered for reply notifications.
struct SupportPushEnvironment
{
    static std::optional<QString> current() { return std::nullopt; }
};

} // namespace tessel
