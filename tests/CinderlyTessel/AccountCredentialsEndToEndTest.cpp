// The application's client built from a real account model, against both development doubles.

#include "Support/ClientFixtures.h"

#include "CinderlyTessel/TesselAssertionAuth.h"

#include "CinderlyAPI/Core/APIPath.h"

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselAccount/AccountModel.h"
#include "TesselAccount/InMemoryAccountStore.h"

#include "TesselTransport/TesselClient.h"
#include "TesselTransport/URLSessionTransport.h"

#include "TesselCore/TesselToken.h"

#include "Platform/Tasks/TestClock.h"
#include "Platform/UserDefaults.h"

#include "TestSupport/RunTask.h"

#include <QtCore/qdatetime.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using cinderly::api::APIRequest;
using cinderly::api::HTTPMethod;
using cinderly::api::TesselAssertionAuth;
using testsupport::runTask;

namespace {

// Runs both doubles and a real account model signed in to one account, with a fresh set for each
// test, so request counts start at zero. Members are destroyed in reverse order, which makes their
// order matter: the model goes before the clock it points to, and the second service before the
// first, to which it refers.
class AccountCredentialsTest : public ::testing::Test
{
protected:
    AccountCredentialsTest()
    {
        const devservices::DevAccount &ada = tessel.accounts().accountForAppleUser(u"dev.ada"_s, u"Ada"_s);
        // Registers the token with the account service first, so that the model below holds a
        // session the service knows.
        tessel.accounts().openSession(token, ada.accountID);
        model = std::make_unique<tessel::AccountModel>(tessel::AccountModel::Setup{
            .client = tessel::TesselClient({tessel.options().projectID, tessel.baseURL(), u"com.halvo.cinderly.auth"_s},
                                           {u"com.halvo.Cinderly"_s, u"1.0"_s, u"7"_s, tessel::DistributionChannel::direct(),
                                            tessel::ClientPlatform::macos},
                                           std::make_shared<tessel::URLSessionTransport>(), [] { return true; }),
            .store = std::make_shared<tessel::InMemoryAccountStore>(),
            .defaults = std::make_shared<platform::UserDefaults>(),
            .device = tessel::DeviceDescription{u"DEVICE-0123456789-abcdef"_s, u"Test Machine"_s, u"Debian 12"_s, u"en_US"_s},
            .appName = u"Cinderly"_s,
            .restoresStoredState = false,
            .clock = &clock,
        });
        // Signs the model in directly, with the same token that was opened above; no sign-in
        // request is made.
        model->applyAccountChange(tessel::StoredAccount{ada.accountID, token, u"dev.ada"_s, ada.email, ada.name});
    }

    // Reads the model through its pointer, so it must be called before a test resets the model.
    // Every client made here reports to the same event recorder.
    cinderly::api::CinderlyClient client(bool useAssertions)
    {
        return TesselAssertionAuth::makeClient(*model, cinderly.baseURL(), u"INST-0123456789ABCDEF"_s, useAssertions,
                                               events.sink());
    }

    static APIRequest getSession()
    {
        return APIRequest{u"getSession"_s, HTTPMethod::get, cinderly::api::encodeAPIPath({u"session"_s})};
    }

    // Counts the POST requests to this path since the fixture was built, not since the last call.
    std::size_t tesselRequests(const QString &path) const { return tessel.received("POST", path).size(); }

    devservices::TesselDevService tessel;
    // The service's clock: a test may make the next assertion it checks look expired.
    bool nextAssertionExpired = false;
    // The exchange clears the flag as it reads it, so one reading of the clock is 24 hours ahead
    // (86,400,000 ms) and the next is right again. The flag is declared before the service because
    // this function uses it.
    devservices::CinderlyDevService cinderly{tessel, devservices::CinderlyDevService::Options{0, [this] {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        return std::exchange(nextAssertionExpired, false) ? now + 24 * 3600 * 1000 : now;
    }}};
    const QString token = tessel::TesselToken::random();
    platform::TestClock clock;
    // Held by pointer so that a test can destroy the account while a client still exists.
    std::unique_ptr<tessel::AccountModel> model;
    apitest::RecordedEvents events;
};

TEST_F(AccountCredentialsTest, RequestsCarryAnAccountAssertionOfTheSignedInAccount)
{
    // Both requests must go through this one client, since the second relies on the assertion kept
    // from the first.
    const cinderly::api::CinderlyClient assertionClient = client(true);
    const auto answer = runTask(assertionClient.send(getSession()));
    // The service names the credential it accepted in its answer, which proves more than the
    // header check below: that the assertion was also understood.
    EXPECT_TRUE(answer.value.contains(R"("credential":"tessel-assertion")")) << answer.value.toStdString();
    EXPECT_TRUE(cinderly.received().back().header("Authorization").value_or(QByteArray()).startsWith("TesselAssertion "));
    runTask(assertionClient.send(getSession()));
    EXPECT_EQ(tesselRequests(u"account/assertion"_s), 1) << "the provider keeps the assertion while it is fresh";
}

TEST_F(AccountCredentialsTest, AnExpiredAssertionIsReplacedOnceAndTheCallGoesThrough)
{
    const cinderly::api::CinderlyClient assertionClient = client(true);
    // The first assertion is checked against the advanced clock and refused; the second, fetched
    // for the retry, meets the true time. Hence two assertion requests but one successful answer
    // for the caller.
    nextAssertionExpired = true;
    const auto answer = runTask(assertionClient.send(getSession()));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(tesselRequests(u"account/assertion"_s), 2);
    // The refused try leaves a response event of its own, followed by the refusal, and then the
    // response to the retry, which is the one marked as retried.
    EXPECT_EQ(events.names(), (QStringList{u"api_response"_s, u"api_refused"_s, u"api_response"_s}));
    EXPECT_EQ(events.events().back().fields.at(u"retried"_s), u"true"_s);
}

TEST_F(AccountCredentialsTest, WithoutAssertionsTheSessionTokenIsSent)
{
    // The temporary client lives until the end of this statement, which is enough because runTask
    // returns only when the task is done.
    runTask(client(false).send(getSession()));
    EXPECT_EQ(cinderly.received().back().header("Authorization"), "Bearer " + token.toUtf8());
    EXPECT_EQ(tesselRequests(u"account/assertion"_s), 0);
}

TEST_F(AccountCredentialsTest, ARefusedSessionTokenMakesTheAccountCheckInAtOnce)
{
    // Ends the session at the service alone; the model still holds the token, so the client sends
    // it and is refused.
    tessel.accounts().expireSession(token);
    try {
        runTask(client(false).send(getSession()));
        // FAIL returns from the test instead of throwing, so the handler below doesn't catch it.
        FAIL() << "an expired session was accepted";
    } catch (const cinderly::api::CinderlyError &error) {
        EXPECT_TRUE(error.requiresSignIn());
    }
    // Nothing waits or advances the test clock before this count, so the check-in must already
    // have been made when the error arrives.
    EXPECT_EQ(tesselRequests(u"devices/check-in"_s), 1);
}

TEST_F(AccountCredentialsTest, AfterTheAccountModelIsGoneNobodyIsSignedIn)
{
    const cinderly::api::CinderlyClient bearerClient = client(false);
    // The client was built first and must notice that its account has gone, rather than send the
    // token it could have used before.
    model.reset();
    try {
        runTask(bearerClient.send(getSession()));
        FAIL() << "a request went out without an account";
    } catch (const cinderly::api::CinderlyError &error) {
        EXPECT_EQ(error.kind(), cinderly::api::CinderlyError::Kind::notSignedIn);
    }
}

} // namespace
