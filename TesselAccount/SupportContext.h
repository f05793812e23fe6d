#pragma once

#include "TesselTransport/TesselClient.h"

#include "Platform/Tasks/Task.h"

#include <QtCore/qstring.h>

#include <optional>

namespace tessel {

// How a send gets the diagnostic logs that go with it: builds an archive (the report header, the
// chosen time frame, the logs and the context's attachments) and returns its path, and removes a
// built archive again. The diagnostics module supplies it.
class SupportDiagnosticArchives
{
public:
    virtual ~SupportDiagnosticArchives() = default;
    virtual platform::Task<QString> build() = 0;
    virtual void discard(const QString &archive) = 0;
};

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
    // None: the support window offers no diagnostics.
    virtual SupportDiagnosticArchives *diagnosticArchives() const { return nullptr; }
};

class AccountModel;

// The account model as a support context.
class AccountSupportContext final : public SupportContext
{
public:
    explicit AccountSupportContext(const AccountModel &account) : m_account(account) {}

    TesselClient client() const override;
    std::optional<QString> sessionToken() const override;
    std::optional<QString> accountID() const override;
    QString deviceID() const override;

private:
    const AccountModel &m_account;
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
