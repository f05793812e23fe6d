/*
 * Builds the requests for vendor accounts, the grills found in them and ownership challenges, and
 * hands back the decoded answers. Apart from the password link, which goes through
 * linkVendorAccount, the methods share one path: vendorRequest makes the method and path, a body,
 * query or key is added where needed, and send is awaited. Nothing here catches a failure of send,
 * so it reaches whoever awaits the task. The methods are coroutines that keep only a pointer to
 * the client, so the client must stay alive until the task has finished.
 */
#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Operations/OperationTypeNames.h"

#include "CinderlyModels/Smokers/VendorCredential.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

// Takes the path as separate segments, so an id is handed to encodeAPIPath as an element of its
// own and is never joined with slashes here. For the grills of account "a1" the list is
// "vendor-accounts", "a1", "grills".
APIRequest vendorRequest(const QString &operationID, HTTPMethod method, const QStringList &segments)
{
    return APIRequest{operationID, method, encodeAPIPath(segments)};
}

} // namespace

platform::Task<std::vector<models::VendorAccount>> CinderlyClient::listVendorAccounts() const
{
    const APIRequest request = vendorRequest(u"listVendorAccounts"_s, HTTPMethod::get, {u"vendor-accounts"_s});
    // The accounts arrive wrapped in an ItemList; only its items are handed on.
    co_return (co_await send<models::ItemList<models::VendorAccount>>(request)).value.items;
}

// The arguments are taken by value because a coroutine may still need them after the caller's
// expression has ended; by-value parameters live in the coroutine's own frame.
platform::Task<models::VendorAccountWithGrills> CinderlyClient::linkVendorAccount(QString adapter,
                                                                                  models::VendorCredential credential) const
{
    const models::LinkVendorAccountRequest body{std::move(adapter), std::move(credential)};
    // Same path as listVendorAccounts; the HTTP method alone tells linking from listing.
    const APIRequest request = vendorRequest(u"linkVendorAccount"_s, HTTPMethod::post, {u"vendor-accounts"_s}).withJSONBody(body);
    co_return (co_await send<models::VendorAccountWithGrills>(request)).value;
}

platform::Task<models::VendorAccountWithGrills> CinderlyClient::linkPitBoss(QString email, QString password,
                                                                            std::optional<QString> country) const
{
    // Wraps the password sign-in in the general credential type, so linkVendorAccount can build
    // the body and no second link request has to be kept in step with it.
    models::VendorCredential credential{models::PasswordCredential(std::move(email), std::move(password), std::move(country))};
    co_return co_await linkVendorAccount(u"pit-boss"_s, std::move(credential));
}

platform::Task<models::VendorAccount> CinderlyClient::getVendorAccount(QString vendorAccountID) const
{
    const APIRequest request = vendorRequest(u"getVendorAccount"_s, HTTPMethod::get, {u"vendor-accounts"_s, vendorAccountID});
    co_return (co_await send<models::VendorAccount>(request)).value;
}

platform::Task<void> CinderlyClient::unlinkVendorAccount(QString vendorAccountID, bool keepSmokers) const
{
    // Not const, unlike most requests here, because the query is set afterwards.
    APIRequest request = vendorRequest(u"unlinkVendorAccount"_s, HTTPMethod::delete_, {u"vendor-accounts"_s, vendorAccountID});
    // The choice is spelled out both ways and never left to a default of the service: true gives
    // smokers=keep, false gives smokers=remove.
    request.query = {{u"smokers"_s, keepSmokers ? u"keep"_s : u"remove"_s}};
    // Awaits send without a result type, so the caller learns of success only by the task ending
    // without an exception.
    co_await send(request);
}

platform::Task<models::VendorAccount> CinderlyClient::addVendorSignInMethod(QString vendorAccountID,
                                                                            models::VendorCredential credential) const
{
    // The credential itself is the body, with no adapter name beside it: the account in the path
    // already exists. Linking, in contrast, sends both.
    const APIRequest request = vendorRequest(u"addVendorSignInMethod"_s, HTTPMethod::post,
                                             {u"vendor-accounts"_s, vendorAccountID, u"sign-in-methods"_s})
                                   .withJSONBody(credential);
    co_return (co_await send<models::VendorAccount>(request)).value;
}

platform::Task<models::VendorAccount> CinderlyClient::updateVendorPassword(QString vendorAccountID, QString email, QString password,
                                                                           std::optional<QString> country) const
{
    // The bare credential, not wrapped as a link request.
    const models::PasswordCredential body(std::move(email), std::move(password), std::move(country));
    // Addresses the password method by a fixed last segment and uses PUT, while
    // addVendorSignInMethod posts to the collection above it.
    const APIRequest request = vendorRequest(u"updateVendorPassword"_s, HTTPMethod::put,
                                             {u"vendor-accounts"_s, vendorAccountID, u"sign-in-methods"_s, u"password"_s})
                                   .withJSONBody(body);
    co_return (co_await send<models::VendorAccount>(request)).value;
}

platform::Task<models::DiscoveredGrillList> CinderlyClient::listDiscoveredGrills(QString vendorAccountID) const
{
    const APIRequest request =
        vendorRequest(u"listDiscoveredGrills"_s, HTTPMethod::get, {u"vendor-accounts"_s, vendorAccountID, u"grills"_s});
    co_return (co_await send<models::DiscoveredGrillList>(request)).value;
}

platform::Task<models::DiscoveredGrillList> CinderlyClient::syncVendorAccount(QString vendorAccountID) const
{
    // Gives the same result type as listDiscoveredGrills, but as a POST to "sync" rather than a
    // GET of "grills".
    const APIRequest request =
        vendorRequest(u"syncVendorAccount"_s, HTTPMethod::post, {u"vendor-accounts"_s, vendorAccountID, u"sync"_s});
    co_return (co_await send<models::DiscoveredGrillList>(request)).value;
}

platform::Task<models::OwnershipChallenge> CinderlyClient::createOwnershipChallenge(models::CreateOwnershipChallengeRequest body,
                                                                                    IdempotencyKey key) const
{
    APIRequest request =
        vendorRequest(u"createOwnershipChallenge"_s, HTTPMethod::post, {u"ownership-challenges"_s}).withJSONBody(body);
    // The key comes from the caller and is not made here, so a caller that repeats the request
    // after a failure can pass the same key again.
    request.idempotencyKey = std::move(key);
    co_return (co_await send<models::OwnershipChallenge>(request)).value;
}

platform::Task<models::OwnershipChallenge> CinderlyClient::getOwnershipChallenge(QString challengeID) const
{
    // Create, get and confirm all return the same type, so a caller can replace the challenge it
    // holds with the newest answer.
    const APIRequest request =
        vendorRequest(u"getOwnershipChallenge"_s, HTTPMethod::get, {u"ownership-challenges"_s, challengeID});
    co_return (co_await send<models::OwnershipChallenge>(request)).value;
}

platform::Task<models::OwnershipChallenge> CinderlyClient::confirmOwnershipChallenge(QString challengeID,
                                                                                     std::optional<QString> grillPassword) const
{
    // Without a password the key is left out, never sent as null.
    const models::ConfirmOwnershipChallengeRequest body(std::move(grillPassword));
    // The challenge id goes in the path and the password, if there is one, in the body.
    const APIRequest request = vendorRequest(u"confirmOwnershipChallenge"_s, HTTPMethod::post,
                                             {u"ownership-challenges"_s, challengeID, u"confirm"_s})
                                   .withJSONBody(body);
    co_return (co_await send<models::OwnershipChallenge>(request)).value;
}

} // namespace cinderly::api
