/*
 * Runs the client's vendor account and grill ownership calls against the fixture's service and
 * checks both directions: the request as it went out, and a value taken from the decoded answer. A
 * table covers one plain call of each operation and is handed to the fixture's checkRows. The
 * tests after it cover what the table leaves out: a refused password, a grill password on
 * confirming, and unlinking with removal. These read the service's latest request, so they must
 * look before the next call is made.
 */
#include "OperationsFixture.h"

#include "CinderlyModels/Smokers/DiscoveredGrill.h"
#include "CinderlyModels/Smokers/OwnershipChallenge.h"
#include "CinderlyModels/Smokers/VendorAccount.h"
#include "CinderlyModels/Smokers/VendorCredential.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using apitest::OperationRow;
using cinderly::api::CinderlyClient;
using cinderly::api::CinderlyError;
using testsupport::runTask;

namespace {

using VendorOperationsTest = apitest::OperationsTest;

// Each row holds a name, the call, the expected request line, the expected body if there is one, a
// key where the call is given one, and the text the call should return. The calls are coroutines
// that take the client by value, which keeps a copy in the coroutine frame across suspensions.
// They capture nothing, because captures would live in the lambda and not in the frame.
const std::vector<OperationRow> &vendorOperationRows()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<OperationRow> rows{
        {"linkVendorAccount",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // A country of nullopt is left out of the credential in the body, rather than sent as
             // null.
             const auto linked = co_await client.linkPitBoss(u"ada@example.com"_s, u"grill"_s, std::nullopt);
             // Joins two facts into one text: account "va-1" with one grill gives "va-1 1".
             co_return linked.account.id + u' ' + QString::number(linked.grills.items.size());
         },
         "POST /api/v1/vendor-accounts HTTP/1.1",
         QByteArray(R"({"adapter":"pit-boss","credential":{"email":"ada@example.com","kind":"password","password":"grill"}})"), {},
         u"va-1 1"_s},
        {"listVendorAccounts",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             co_return (co_await client.listVendorAccounts()).front().emailHint;
         },
         "GET /api/v1/vendor-accounts HTTP/1.1", std::nullopt, {}, u"a…@example.com"_s},
        {"getVendorAccount",
         [](CinderlyClient client, QString) -> platform::Task<QString> { co_return (co_await client.getVendorAccount(u"va-1"_s)).adapter; },
         "GET /api/v1/vendor-accounts/va-1 HTTP/1.1", std::nullopt, {}, u"pit-boss"_s},
        {"addVendorSignInMethod",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // The credential carries its own kind, "auth0-code", so this call and the password
             // calls need no separate argument for it.
             const cinderly::models::VendorCredential code{cinderly::models::Auth0CodeCredential(u"c0de"_s, u"v"_s, u"app:/cb"_s, u"US"_s)};
             co_return QString::number((co_await client.addVendorSignInMethod(u"va-1"_s, code)).methods.size());
         },
         "POST /api/v1/vendor-accounts/va-1/sign-in-methods HTTP/1.1",
         QByteArray(R"({"code":"c0de","codeVerifier":"v","country":"US","kind":"auth0-code","redirectUri":"app:/cb"})"), {}, u"2"_s},
        {"updateVendorPassword",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // Here the credential is the body itself, whereas linking nests it under "credential"
             // next to the adapter.
             const auto account = co_await client.updateVendorPassword(u"va-1"_s, u"ada@example.com"_s, u"grill"_s, u"CA"_s);
             co_return account.id;
         },
         "PUT /api/v1/vendor-accounts/va-1/sign-in-methods/password HTTP/1.1",
         QByteArray(R"({"country":"CA","email":"ada@example.com","kind":"password","password":"grill"})"), {}, u"va-1"_s},
        {"listDiscoveredGrills",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             co_return (co_await client.listDiscoveredGrills(u"va-1"_s)).items.front().nickname;
         },
         "GET /api/v1/vendor-accounts/va-1/grills HTTP/1.1", std::nullopt, {}, u"Backyard"_s},
        {"syncVendorAccount",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // The expected "0" means that the sync found no grill that was new, not that the
             // account has none.
             co_return QString::number((co_await client.syncVendorAccount(u"va-1"_s)).newGrillCount());
         },
         "POST /api/v1/vendor-accounts/va-1/sync HTTP/1.1", std::nullopt, {}, u"0"_s},
        {"createOwnershipChallenge",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             cinderly::models::CreateOwnershipChallengeRequest body;
             body.adapter = u"pit-boss"_s;
             body.controllerId = u"CTRL-0042"_s;
             // The key is given by the row, so the request can be matched against the same
             // "key-challenge-1". The hint that comes back is the end of the controller id: "0042"
             // from "CTRL-0042".
             co_return (co_await client.createOwnershipChallenge(body, apitest::rowKey("key-challenge-1"))).controllerHint;
         },
         "POST /api/v1/ownership-challenges HTTP/1.1", QByteArray(R"({"adapter":"pit-boss","controllerId":"CTRL-0042"})"),
         "key-challenge-1", u"0042"_s},
        {"getOwnershipChallenge",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             co_return (co_await client.getOwnershipChallenge(u"ch-1"_s)).id;
         },
         "GET /api/v1/ownership-challenges/ch-1 HTTP/1.1", std::nullopt, {}, u"ch-1"_s},
        {"confirmOwnershipChallenge",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // Without a grill password the body is an empty JSON object, not an absent body.
             const auto challenge = co_await client.confirmOwnershipChallenge(u"ch-1"_s, std::nullopt);
             // A state other than verified is reported as "waiting", so the row needs just the two
             // words.
             co_return challenge.state == cinderly::models::OwnershipChallenge::State::verified ? u"verified"_s : u"waiting"_s;
         },
         // The service waits for the grill to report the nonce before it verifies.
         "POST /api/v1/ownership-challenges/ch-1/confirm HTTP/1.1", QByteArray("{}"), {}, u"waiting"_s},
        {"unlinkVendorAccount",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // The flag becomes the query: true sends smokers=keep, and false sends
             // smokers=remove, as the last test below shows.
             co_await client.unlinkVendorAccount(u"va-1"_s, true);
             // A fixed text, so the row passes on the request line and on the call finishing
             // without an error.
             co_return u"unlinked"_s;
         },
         "DELETE /api/v1/vendor-accounts/va-1?smokers=keep HTTP/1.1", std::nullopt, {}, u"unlinked"_s},
    };
    return rows;
}

TEST_F(VendorOperationsTest, EachOperationSendsItsRowAndDecodesTheAnswer)
{
    checkRows(vendorOperationRows(), {});
}

TEST_F(VendorOperationsTest, AWrongPasswordIsRefusedWithTheVendorsCode)
{
    try {
        runTask(client().linkPitBoss(u"ada@example.com"_s, u"not-it"_s, u"US"_s));
        // FAIL() returns from the test without throwing, so the handler below does not see it and
        // the check of the body is skipped.
        FAIL() << "a wrong password linked";
    } catch (const CinderlyError &error) {
        EXPECT_EQ(error.code(), u"vendor_credentials_rejected"_s);
    }
    // The refused request is still the latest one received. Unlike the linking row in the table,
    // it names a country, so "country" appears in the credential.
    EXPECT_EQ(service.received().back().body,
              QByteArray(R"({"adapter":"pit-boss","credential":{"country":"US","email":"ada@example.com","kind":"password","password":"not-it"}})"));
}

TEST_F(VendorOperationsTest, ConfirmingWithAGrillPasswordSendsIt)
{
    cinderly::models::CreateOwnershipChallengeRequest body;
    body.adapter = u"pit-boss"_s;
    body.controllerId = u"CTRL-1"_s;
    // The challenge has to exist before it can be confirmed, so the id comes from the service's
    // answer and not from a constant.
    const QString id = runTask(client().createOwnershipChallenge(body, cinderly::api::IdempotencyKey())).id;
    runTask(client().confirmOwnershipChallenge(id, u"0042"_s));
    // Has to come before the unlink below, which would become the latest request.
    EXPECT_EQ(service.received().back().body, QByteArray(R"({"grillPassword":"0042"})"));
    // The account does not exist, so the call throws; the request was sent all the same, and its
    // line shows how false is written.
    EXPECT_THROW(runTask(client().unlinkVendorAccount(u"va-none"_s, false)), CinderlyError);
    EXPECT_EQ(lastRequestLine(), QByteArray("DELETE /api/v1/vendor-accounts/va-none?smokers=remove HTTP/1.1"));
}

} // namespace
