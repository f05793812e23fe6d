// What the account tells support and diagnostics, and the sending of a diagnostic archive.

#include "TesselAccount/AccountModel.h"

#include "TesselAccount/AccountLog.h"
#include "TesselAccount/AccountText.h"

#include "TesselCore/LogSafeText.h"
#include "TesselCore/TesselLogger.h"

using namespace Qt::StringLiterals;

namespace tessel {

// The device ID goes in whole, while the account ID is cut to its first eight characters.
QStringList AccountModel::supportStatusLines() const
{
    // The signed-in test comes first, so an expired session is named only when nobody is signed
    // in.
    QString account = u"Account: "_s
                      + (isSignedIn() ? u"signed in"_s : sessionExpired() ? u"session expired"_s : u"not signed in"_s);
    if (m_account)
        account += u", "_s + accounttext::leadingCharacters(m_account->accountID);

    QString release = u"Release: "_s;
    if (m_releaseStatus.kind == ReleaseStatus::Kind::unknown) {
        release += u"service never reached"_s;
    } else {
        const ServiceStatus &status = m_releaseStatus.status;
        // An absent prerelease flag prints as unknown rather than as false, and it is dereferenced
        // only when it has a value.
        release += u"prerelease = "_s + (status.isPrerelease ? accounttext::flag(*status.isPrerelease) : u"unknown"_s)
                   + u", production version "_s + status.productionVersion.value_or(u"none"_s);
        if (isReleaseProvisional())
            release += u" (provisional)"_s;
    }
    return {u"Device ID: "_s + m_device.id, account, release};
}

// Until the service has been reached the answer is yes; after that its own flag decides.
bool AccountModel::diagnosticsEnabled() const
{
    return m_releaseStatus.kind == ReleaseStatus::Kind::unknown || m_releaseStatus.status.diagnosticsEnabled;
}

// An empty optional does not equal false, so a missing prerelease flag answers no here, as does a
// service not yet reached.
bool AccountModel::isReleaseVersion() const
{
    return m_releaseStatus.kind != ReleaseStatus::Kind::unknown && m_releaseStatus.status.isPrerelease == false;
}

bool AccountModel::isDirectDistribution() const
{
    return m_client.identity().channel.isDirect();
}

platform::Task<DiagnosticReceipt> AccountModel::submitDiagnostics(QString archive, QString description, QString email,
                                                                  std::optional<QString> category)
{
    // Logs only whether a reply address was given, and does so before email is moved away below.
    accountLogger().notice(u"Sending a diagnostic archive: device "_s + m_device.shortID() + u", signed in = "_s
                           + accounttext::flag(isSignedIn()) + u", reply address given = "_s
                           + accounttext::flag(!email.isEmpty()));
    // Copied before the wait, so an account change during the upload leaves its token as it was.
    // Without a signed-in account the archive goes without a token.
    const std::optional<QString> token = isSignedIn() ? std::optional(m_account->token) : std::nullopt;
    const DiagnosticReceipt receipt = co_await m_client.submitDiagnostics(std::move(archive), std::move(description),
                                                                          std::move(email), m_device, token,
                                                                          std::move(category));
    accountLogger().notice(u"Diagnostic archive received by the service: reference "_s
                           + logSafeText(receipt.reference));
    co_return receipt;
}

} // namespace tessel
