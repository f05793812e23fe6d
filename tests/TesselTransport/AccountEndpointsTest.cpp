/*
 * Runs a client's account calls against a development service: check-in, sign-in, web sign-in,
 * assertions, and ending a session or deleting an account. The tests make their own session
 * tokens, hand them over at sign-in and then use them as bearer tokens, so the service's view of a
 * token can be followed from valid to revoked or expired. The check of the sign-in address uses a
 * scripted transport instead, and the time limits are measured on a test clock that the test moves
 * by hand.
 */
#include "ClientTestSupport.h"

#include "DevServices/Tessel/AppleSignInArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/TesselToken.h"

#include "Platform/Tasks/TestClock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using devservices::TesselDevService;
using tessel::CheckInResponse;
using tessel::TesselClient;
using tessel::TesselError;
using tessel::TesselToken;
using transporttest::failureOf;
using transporttest::isTesselError;
using transporttest::runTask;
using transporttest::thisMac;

namespace {

class AccountEndpoints : public ::testing::Test
{
protected:
    // Signs in with a fresh session token and returns it.
    QString signIn(const QString &identityToken = u"identity-1"_s)
    {
        // The token is made on this side and the service learns it from the request, so each call
        // opens a session of its own, even with the same identity token.
        const QString session = TesselToken::random();
        runTask(client.signIn(identityToken, u"nonce"_s, session, thisMac.id, u"Ada Cook"_s, std::nullopt));
        return session;
    }
    // Takes the latest request, so at least one must have been sent to the path.
    QByteArray lastBody(const QString &path) const { return service.received("POST", path).back().body; }

    TesselDevService service;
    TesselClient client = transporttest::devClient(service);
};

TEST_F(AccountEndpoints, CheckInReportsTheSessionOfTheTokenSent)
{
    // Each session has its own identity token, and two are then put out of use in different ways.
    // The first must stay valid throughout.
    const QString valid = signIn();
    const QString ended = signIn(u"identity-2"_s);
    runTask(client.endSession(ended));
    const QString expired = signIn(u"identity-3"_s);
    service.accounts().expireSession(expired);

    struct Row
    {
        const char *name;
        std::optional<QString> token;
        CheckInResponse::Session session;
        bool hasAccount;
    };
    // A token the service never saw counts as no session, the same as sending none, while an ended
    // one is still remembered as revoked. An account comes back only with the valid session.
    const Row rows[] = {
        {"no token", std::nullopt, CheckInResponse::Session::none, false},
        {"a valid session", valid, CheckInResponse::Session::valid, true},
        {"an ended session", ended, CheckInResponse::Session::revoked, false},
        {"an expired session", expired, CheckInResponse::Session::expired, false},
        {"a token the service never saw", TesselToken::random(), CheckInResponse::Session::none, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const CheckInResponse answer = runTask(client.checkIn(thisMac, row.token));

        EXPECT_EQ(answer.session, row.session);
        EXPECT_EQ(answer.account.has_value(), row.hasAccount);
        EXPECT_EQ(answer.status.project, u"cinderly"_s);
        EXPECT_EQ(answer.status.isPrerelease, false);
        const devservices::DevRequest sent = service.received("POST", u"devices/check-in"_s).back();
        EXPECT_EQ(sent.bearerToken(), row.token);
    }
    // Compares the exact bytes, so the key order and the escaped slash matter. The session token
    // is absent here because it travels in the bearer header.
    EXPECT_EQ(lastBody(u"devices/check-in"_s), R"json({"deviceID":"device-1","model":"Macmini9,1","osVersion":"Debian GNU\/Linux 12 (bookworm)","locale":"en_US"})json");
}

TEST_F(AccountEndpoints, ASessionYieldsTheAccountAndAssertionsUntilItEnds)
{
    const QString session = signIn();

    const tessel::AccountSummary account = runTask(client.account(session));
    EXPECT_EQ(account.name, u"Ada Cook"_s);

    const tessel::AccountAssertion assertion = runTask(client.accountAssertion(session));
    EXPECT_FALSE(assertion.kid.isEmpty());
    EXPECT_EQ(assertion.lifetime(), std::chrono::milliseconds(1h));
    EXPECT_TRUE(TesselToken::decodeBase64URL(assertion.signature).has_value());
    // Checking a one-hour assertion against 59 minutes leaves a minute of slack for the time that
    // has passed since it was issued.
    EXPECT_GT(assertion.expiryDate(), std::chrono::system_clock::now() + 59min);

    runTask(client.endSession(session));
    EXPECT_TRUE(isTesselError(failureOf([&] { runTask(client.accountAssertion(session)); }), TesselError::status(401)));
    EXPECT_TRUE(isTesselError(failureOf([&] { runTask(client.account(session)); }), TesselError::status(401)));

    // The same identity token leads back to the same account after its session has ended. Deleting
    // the account leaves its token reported as revoked rather than unknown.
    const QString again = signIn();
    EXPECT_EQ(runTask(client.account(again)).accountID, account.accountID);
    runTask(client.deleteAccount(again));
    EXPECT_EQ(runTask(client.checkIn(thisMac, again)).session, CheckInResponse::Session::revoked);
}

TEST_F(AccountEndpoints, SignInSendsTheAuthorizationCodeOnlyWhenGiven)
{
    const QString session = TesselToken::random();
    runTask(client.signIn(u"identity"_s, u"nonce"_s, session, thisMac.id, u""_s, std::nullopt));
    EXPECT_FALSE(lastBody(u"account/sign-in"_s).contains("authorizationCode"));

    runTask(client.signIn(u"identity"_s, u"nonce"_s, session, thisMac.id, u""_s, u"code-1"_s));
    // With a code, it has to be the last key of the body; without one, the key is left out
    // altogether rather than sent as null.
    EXPECT_TRUE(lastBody(u"account/sign-in"_s).endsWith(R"(,"authorizationCode":"code-1"})"));
    EXPECT_FALSE(service.received("POST", u"account/sign-in"_s).back().header("Authorization"));
}

TEST_F(AccountEndpoints, WebSignInTradesTheTicketOnce)
{
    const QString state = TesselToken::random();
    const QString verifier = TesselToken::random();
    const QString nonceHash = TesselToken::sha256Hex(TesselToken::random());

    // Only the hash of the verifier is sent at the start. The verifier itself follows with the
    // ticket, which ties the two calls together.
    const QUrl address = runTask(client.startAppleSignIn(state, nonceHash, TesselToken::sha256Base64URL(verifier), thisMac.id));
    // The development service plays Apple's page at its own origin.
    EXPECT_EQ(address.adjusted(QUrl::RemovePath | QUrl::RemoveQuery), service.baseURL());
    EXPECT_EQ(address.path(), u"/auth/authorize"_s);

    const QString ticket = service.area<devservices::AppleSignInArea>().ticketFor(state).value();
    const QString session = TesselToken::random();
    const tessel::AppleWebSignInResult result = runTask(client.completeAppleSignIn(state, ticket, verifier, session));
    EXPECT_FALSE(result.appleUserID.isEmpty());
    EXPECT_EQ(runTask(client.account(session)), result.account);

    // Everything is the same as in the call that succeeded, so it is the spent ticket that is
    // refused.
    EXPECT_TRUE(isTesselError(failureOf([&] { runTask(client.completeAppleSignIn(state, ticket, verifier, session)); }),
                              TesselError::status(401)));
}

TEST(WebSignInStart, RefusesAnAddressThatFailsItsCheck)
{
    auto transport = std::make_shared<transporttest::ScriptedTransport>();
    const TesselClient client = transporttest::scriptedClient(transport);
    const QString state = TesselToken::random();
    const QString nonceHash = TesselToken::sha256Hex(u"nonce"_s);
    const QByteArray good = "https://appleid.apple.com/auth/authorize?state=" + state.toLatin1() + "&nonce=" + nonceHash.toLatin1();

    struct Row
    {
        const char *name;
        QByteArray body;
        bool passes;
    };
    // The status is 200 in every row, so the body alone decides. The second address has the right
    // host, path and nonce, and fails only for its state.
    const Row rows[] = {
        {"the address sent", R"({"authorizationURL":")" + good + R"("})", true},
        {"another state", R"({"authorizationURL":"https://appleid.apple.com/auth/authorize?state=other&nonce=)" + nonceHash.toLatin1() + R"("})", false},
        {"no address", R"({"url":")" + good + R"("})", false},
        {"not an address", R"({"authorizationURL":"::"})", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        transport->answer(200, row.body);
        const auto failure = failureOf([&] { runTask(client.startAppleSignIn(state, nonceHash, u"vh"_s, u"d"_s)); });
        if (row.passes)
            EXPECT_FALSE(failure);
        else
            EXPECT_TRUE(isTesselError(failure, TesselError::invalidResponse()));
    }
}

TEST_F(AccountEndpoints, CheckInGivesUpAfterThreeSecondsAndOtherCallsAfterTwelve)
{
    // Only the timed client uses this clock; the fixture's client signs in without it.
    platform::TestClock clock;
    const TesselClient timed = transporttest::devClient(service, &clock);
    const QString session = signIn();
    struct Row
    {
        const char *name;
        QString path;
        std::function<platform::Task<void>()> call;
        std::chrono::milliseconds limit;
    };
    const Row rows[] = {
        {"check-in", u"devices/check-in"_s, [&]() -> platform::Task<void> { co_await timed.checkIn(thisMac, session); }, 3s},
        {"assertion", u"account/assertion"_s, [&]() -> platform::Task<void> { co_await timed.accountAssertion(session); }, 12s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::size_t before = service.received("POST", row.path).size();
        // The answer is held for 60 seconds, longer than either limit, so it cannot arrive first.
        service.failNext("POST", row.path, {.delay = 60s});
        std::exception_ptr failure;
        const auto handle = platform::launchDetached([&]() -> platform::Task<void> {
            try {
                co_await row.call();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        // The clock must not move before the request is on its way. From there a limit of 3 s is
        // checked on both sides: at 2999 ms the call is still running, and at 3000 ms it ends.
        ASSERT_TRUE(QTest::qWaitFor([&] { return service.received("POST", row.path).size() > before; }));

        clock.advance(row.limit - 1ms);
        EXPECT_FALSE(handle.isFinished());
        clock.advance(1ms);

        ASSERT_TRUE(QTest::qWaitFor([&] { return handle.isFinished(); }));
        EXPECT_TRUE(isTesselError(failure, TesselError::transport(u"unavailable"_s)));
    }
}

TEST_F(AccountEndpoints, ReportsWhatTheServiceWasToldToFail)
{
    // Each planned failure is used up by one request, so the third call gets the normal status. An
    // error status and an unreadable body lead to different errors.
    service.failNext("GET", u"health"_s, {.status = 503});
    EXPECT_TRUE(isTesselError(failureOf([&] { runTask(client.fetchStatus()); }), TesselError::status(503)));

    service.failNext("GET", u"health"_s, {.malformedBody = true});
    EXPECT_TRUE(isTesselError(failureOf([&] { runTask(client.fetchStatus()); }), TesselError::invalidResponse()));

    const tessel::ServiceStatus status = runTask(client.fetchStatus());
    EXPECT_EQ(status.productionVersion, u"1.0"_s);
    EXPECT_TRUE(status.diagnosticsEnabled);
}

} // namespace
