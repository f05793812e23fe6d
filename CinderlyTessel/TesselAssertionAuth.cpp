/*
 * Assembles a Cinderly client whose credentials come from a Tessel account. makeClient wraps the
 * account in a session-token provider and, when assertions are wanted, puts an assertion provider
 * in front of it; both share one account source. The assertion provider gets its assertions
 * through a callback that ends in fetchAssertion, which translates Tessel's results and errors
 * into those of the Cinderly client.
 */
#include "CinderlyTessel/TesselAssertionAuth.h"

#include "CinderlyTessel/AccountModelSource.h"
#include "CinderlyTessel/TesselAccountSource.h"
#include "CinderlyTessel/TesselAuth.h"

#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Core/URLSessionTransport.h"

#include "TesselCore/TesselError.h"

#include "Platform/BuildInfo.h"

namespace cinderly::api {

namespace {

// The shared pointer is taken by value so that the coroutine itself keeps the source alive while
// it is suspended.
platform::Task<std::optional<AccountAssertionValue>> fetchAssertion(std::shared_ptr<TesselAccountSource> account,
                                                                    bool refresh)
{
    // Without a session there is no assertion to ask for, which is an empty answer and not an
    // error.
    if (!account->isSignedIn())
        co_return std::nullopt;
    tessel::AccountAssertion assertion;
    try {
        assertion = co_await account->accountAssertion(refresh);
    } catch (const tessel::TesselError &error) {
        const int status = error.httpStatus();
        // Only these three statuses become a pause of assertions. Others, such as 500 or 401, and
        // errors of another kind go on unchanged to the caller.
        if (error.kind() == tessel::TesselError::Kind::status && (status == 404 || status == 501 || status == 503))
            throw AssertionUnavailable(TesselAssertionAuth::unavailablePause);
        throw;
    }
    const AccountAssertionValue value{assertion.kid, assertion.payload, assertion.signature, assertion.expiresAt};
    co_return value;
}

} // namespace

AppIdentity appIdentity(const tessel::ClientIdentity &identity, models::ClientKind clientKind)
{
    return {identity.bundleID, identity.version, identity.build, identity.channel.rawValue,
            tessel::rawValue(identity.platform), clientKind};
}

AppIdentity TesselAssertionAuth::identity(const TesselAccountSource &account)
{
    // Only the client kind is read from this build's bundle information; the other fields come
    // from the account's identity.
    return appIdentity(account.clientIdentity(), AppIdentity::fromBundle(platform::BuildInfo::infoDictionary()).clientKind);
}

AssertionAuthProvider::Fetch TesselAssertionAuth::assertionFetch(std::shared_ptr<TesselAccountSource> account)
{
    // The callback owns a share of the source and passes a copy to each fetch, so it can be called
    // repeatedly.
    return [account = std::move(account)](bool refresh) { return fetchAssertion(account, refresh); };
}

std::shared_ptr<AssertionAuthProvider> TesselAssertionAuth::provider(std::shared_ptr<TesselAccountSource> account)
{
    // The clock is handed over as a function, so the provider reads the time when it needs it and
    // not once at construction.
    return std::make_shared<AssertionAuthProvider>(refreshMargin, failurePause, rejectionPause, rejectionWindow,
                                                   [] { return models::Timestamp::now(); }, assertionFetch(std::move(account)));
}

CinderlyClient TesselAssertionAuth::makeClient(tessel::AccountModel &account, const QUrl &baseURL,
                                               std::optional<QString> installationID, bool useAssertions,
                                               DiagnosticsSink diagnostics)
{
    return makeClient(std::make_shared<AccountModelSource>(account), baseURL, std::move(installationID), useAssertions,
                      std::move(diagnostics));
}

CinderlyClient TesselAssertionAuth::makeClient(std::shared_ptr<TesselAccountSource> account, const QUrl &baseURL,
                                               std::optional<QString> installationID, bool useAssertions,
                                               DiagnosticsSink diagnostics)
{
    // The source is dereferenced here, so it must not be null.
    CinderlyConfiguration configuration{baseURL, identity(*account), std::move(installationID), requestTimeout, std::nullopt};
    std::shared_ptr<AuthProvider> auth = std::make_shared<TesselAuth>(account);
    // The token provider moves into the fallback as its second choice, behind assertions; without
    // assertions it serves alone.
    if (useAssertions)
        auth = std::make_shared<FallbackAuthProvider>(provider(account), std::move(auth));
    return CinderlyClient(std::move(configuration), std::move(auth), std::make_shared<URLSessionTransport>(),
                          std::move(diagnostics));
}

} // namespace cinderly::api
