/*
 * Tests how an account source is turned into credentials, with a fake source in place of the
 * account model. The source is shared with the object under test, so a test can change the account
 * between calls and see the effect at once. Covered are the plain session token, the fetching of
 * signed assertions with its failures, and the choice of providers when a client is built.
 */
#include "FakeAccountSource.h"

#include "CinderlyTessel/TesselAssertionAuth.h"
#include "CinderlyTessel/TesselAuth.h"

#include "CinderlyAPI/Core/AuthProviders.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using cinderly::api::AssertionUnavailable;
using cinderly::api::AuthCredential;
using cinderly::api::AuthRejection;
using cinderly::api::TesselAssertionAuth;
using cinderly::api::TesselAuth;
using tesseladapter::FakeAccountSource;
using testsupport::runTask;

namespace {

// An empty token gives an account that exists but is not signed in.
tessel::StoredAccount signedIn(const QString &token)
{
    return {u"acct-1"_s, token, u"apple-1"_s, u"ada@example.com"_s, u"Ada"_s};
}

TEST(TesselAuth, GivesTheSessionTokenOnlyWhenThereIsOne)
{
    const auto source = std::make_shared<FakeAccountSource>();
    TesselAuth auth(source);
    EXPECT_FALSE(runTask(auth.credential(false)).has_value());
    source->stored = signedIn(QString());
    EXPECT_FALSE(runTask(auth.credential(false)).has_value());
    source->stored = signedIn(u"tok"_s);
    // Asking for a refresh changes nothing here: the stored session token is returned either way.
    for (const bool refresh : {false, true})
        EXPECT_EQ(runTask(auth.credential(refresh)), AuthCredential::bearer(u"tok"_s));
}

TEST(TesselAuth, ChecksInAtOnceOnlyWhenTheTokenIsRefusedAsNotValid)
{
    const auto source = std::make_shared<FakeAccountSource>();
    TesselAuth auth(source);
    // An expired credential alone causes no check-in; just the unauthenticated rejection below
    // does.
    runTask(auth.rejected(AuthCredential::bearer(u"tok"_s), AuthRejection::expired));
    EXPECT_TRUE(source->checkIns.empty());
    runTask(auth.rejected(AuthCredential::bearer(u"tok"_s), AuthRejection::unauthenticated));
    // Exactly one check-in, with a minimum interval of zero so that a recent one can't hold it
    // back.
    EXPECT_EQ(source->checkIns, std::vector<std::chrono::nanoseconds>{0ns});
}

TEST(AssertionFetch, CopiesTheAssertionAndNamesUnavailableStatuses)
{
    const auto source = std::make_shared<FakeAccountSource>();
    const auto fetch = TesselAssertionAuth::assertionFetch(source);
    // The fake's queue is still empty, so the fetch must return nothing before it asks for an
    // assertion.
    EXPECT_FALSE(runTask(fetch(false)).has_value()) << "nobody signed in";
    EXPECT_TRUE(source->assertionRequests.empty());

    source->stored = signedIn(u"tok"_s);
    source->assertions = {tessel::AccountAssertion{u"kid"_s, u"payload"_s, u"sig"_s, 99}};
    EXPECT_EQ(runTask(fetch(true)), (cinderly::api::AccountAssertionValue{u"kid"_s, u"payload"_s, u"sig"_s, 99}));
    // The refresh flag must reach the source unchanged.
    EXPECT_EQ(source->assertionRequests, std::vector<bool>{true});

    // Statuses 404, 501 and 503 mean that assertions can't be had for now and become
    // AssertionUnavailable. Others, such as 500, 401 or a transport failure, must come through as
    // they were.
    const struct
    {
        tessel::TesselError error;
        bool unavailable;
    } cases[] = {
        {tessel::TesselError::status(404), true},  {tessel::TesselError::status(501), true},
        {tessel::TesselError::status(503), true},  {tessel::TesselError::status(500), false},
        {tessel::TesselError::status(401), false}, {tessel::TesselError::transport(u"down"_s), false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.error.safeDescription().toStdString());
        // Replaces the queue, so the previous row's error can't be served again.
        source->assertions = {std::make_exception_ptr(row.error)};
        try {
            runTask(fetch(false));
            FAIL() << "no failure";
        } catch (const AssertionUnavailable &unavailable) {
            EXPECT_TRUE(row.unavailable);
            // Ten minutes, the same for all three unavailable statuses.
            EXPECT_EQ(unavailable.retryAfter, 600s);
        } catch (const tessel::TesselError &error) {
            EXPECT_FALSE(row.unavailable);
            EXPECT_EQ(error, row.error);
        }
    }
}

TEST(TesselAssertionAuth, BuildsTheClientFromTheAccount)
{
    const auto source = std::make_shared<FakeAccountSource>();
    const cinderly::api::CinderlyClient withAssertions =
        TesselAssertionAuth::makeClient(source, QUrl(u"https://cinderly.test"_s), u"INST-0123456789ABCDEF"_s, true, {});
    const auto *fallback = dynamic_cast<const cinderly::api::FallbackAuthProvider *>(withAssertions.auth().get());
    // Must stop the test on failure, as the pointer is used below. It stays owned by the client.
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(dynamic_cast<const cinderly::api::AssertionAuthProvider *>(fallback->primary().get()), nullptr);
    EXPECT_NE(dynamic_cast<const TesselAuth *>(fallback->fallback().get()), nullptr);
    EXPECT_EQ(withAssertions.configuration().timeout, 30s);
    EXPECT_FALSE(withAssertions.configuration().userAgent.has_value());
    // Channel and platform turn from Tessel types into plain text, and the platform also decides
    // the client kind.
    EXPECT_EQ(withAssertions.configuration().identity,
              (cinderly::api::AppIdentity{u"com.halvo.Cinderly"_s, u"2.1"_s, u"42"_s, u"direct"_s, u"macos"_s,
                                          cinderly::models::ClientKind::macos}));

    const cinderly::api::CinderlyClient tokenOnly =
        TesselAssertionAuth::makeClient(source, QUrl(u"https://cinderly.test"_s), std::nullopt, false, {});
    // Without assertions the token provider is used directly, with no fallback wrapped around it.
    EXPECT_NE(dynamic_cast<const TesselAuth *>(tokenOnly.auth().get()), nullptr);
}

} // namespace
