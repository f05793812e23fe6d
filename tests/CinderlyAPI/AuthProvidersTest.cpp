/*
 * Checks how credentials are formed, supplied and refused, using scripted providers in place of
 * real ones. A scripted provider holds a list of answers, each a credential, nothing, or an
 * exception, and records the refresh flags and refusals it receives. The tests hand such doubles
 * to the provider under test, run its coroutine to the end with runTask, then read the records to
 * see who was asked. No network is involved.
 */
#include "Support/ClientFixtures.h"

#include "CinderlyAPI/Core/AccountAssertionValue.h"
#include "CinderlyAPI/Core/AuthProviders.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using cinderly::api::AccountAssertionValue;
using cinderly::api::AuthCredential;
using cinderly::api::AuthRejection;
using cinderly::api::FallbackAuthProvider;
using cinderly::api::TokenAuthProvider;
using testsupport::runTask;

namespace {

// Passing std::nullopt scripts a provider that answers normally but has no credential, which
// differs from one that throws.
std::shared_ptr<apitest::ScriptedAuth> answering(std::optional<AuthCredential> credential)
{
    return std::make_shared<apitest::ScriptedAuth>(std::vector<apitest::ScriptedAuth::Answer>{std::move(credential)});
}

// The exception is stored as an exception_ptr in the script, so it is made here but meant to
// surface when the credential is asked for.
std::shared_ptr<apitest::ScriptedAuth> failing()
{
    return std::make_shared<apitest::ScriptedAuth>(
        std::vector<apitest::ScriptedAuth::Answer>{std::make_exception_ptr(std::runtime_error("fallback failed"))});
}

TEST(AuthCredential, OfAnAssertionJoinsItsPartsAndKeepsItsExpiry)
{
    const AuthCredential credential = AuthCredential::fromAssertion(AccountAssertionValue{u"k1"_s, u"pay"_s, u"sig"_s, 1234});
    EXPECT_EQ(credential.scheme, AuthCredential::Scheme::tesselAssertion);
    EXPECT_EQ(credential.value, u"k1.pay.sig"_s);
    EXPECT_EQ(credential.expiresAt, cinderly::models::Timestamp{1234});
    EXPECT_EQ(credential.authorizationValue(), u"TesselAssertion k1.pay.sig"_s);
    // The description gives the length in place of the secret: "k1.pay.sig" is 2 + 1 + 3 + 1 + 3 =
    // 10 characters.
    EXPECT_EQ(credential.description(), u"AuthCredential(TesselAssertion, 10 chars)"_s);
    // Expiry takes part in equality: scheme and value match here, and a missing or one-off expiry
    // alone makes the credentials differ.
    EXPECT_NE(credential, (AuthCredential{credential.scheme, credential.value, std::nullopt}));
    EXPECT_NE(credential, (AuthCredential{credential.scheme, credential.value, cinderly::models::Timestamp{1235}}));
}

TEST(TokenAuthProvider, GivesItsTokenAsBearerWhateverTheFlag)
{
    // An empty token means no credential at all, not a "Bearer " value with nothing after it.
    TokenAuthProvider empty(QString{});
    TokenAuthProvider token(u"tok"_s);
    for (const bool refresh : {false, true}) {
        EXPECT_FALSE(runTask(empty.credential(refresh)).has_value());
        const std::optional<AuthCredential> credential = runTask(token.credential(refresh));
        ASSERT_TRUE(credential.has_value());
        EXPECT_EQ(credential->authorizationValue(), u"Bearer tok"_s);
        EXPECT_FALSE(credential->expiresAt.has_value());
    }
}

TEST(FallbackAuthProvider, AsksTheFallbackWhenThePrimaryHasNothingOrFails)
{
    const AuthCredential primaryCredential{AuthCredential::Scheme::tesselAssertion, u"a.b.c"_s, std::nullopt};
    const AuthCredential fallbackCredential = AuthCredential::bearer(u"tok"_s);
    const struct
    {
        const char *name;
        std::shared_ptr<apitest::ScriptedAuth> primary;
        std::shared_ptr<apitest::ScriptedAuth> fallback;
        std::optional<AuthCredential> expected;
        // When set, the call is expected to throw and expected is not compared with a result.
        bool throws;
    } cases[] = {
        {"primary answers", answering(primaryCredential), answering(fallbackCredential), primaryCredential, false},
        {"primary fails", failing(), answering(fallbackCredential), fallbackCredential, false},
        {"primary has none", answering(std::nullopt), answering(fallbackCredential), fallbackCredential, false},
        {"neither has one", answering(std::nullopt), answering(std::nullopt), std::nullopt, false},
        {"fallback fails", answering(std::nullopt), failing(), std::nullopt, true},
    };
    // Each row has its own pair of doubles, so the asked() records below come from a single call.
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        FallbackAuthProvider provider(row.primary, row.fallback);
        if (row.throws) {
            EXPECT_THROW(runTask(provider.credential(true)), std::runtime_error);
        } else {
            EXPECT_EQ(runTask(provider.credential(true)), row.expected);
        }
        EXPECT_EQ(row.primary->asked(), std::vector<bool>{true});
        // An empty optional never equals primaryCredential, so "neither has one" expects the
        // fallback to have been asked once, with the same true flag. Only a primary that answers
        // leaves the fallback unasked.
        EXPECT_EQ(row.fallback->asked(), row.expected == primaryCredential ? std::vector<bool>{} : std::vector<bool>{true});
    }
}

TEST(FallbackAuthProvider, RoutesARefusalByTheCredentialsScheme)
{
    const auto primary = answering(std::nullopt);
    const auto fallback = answering(std::nullopt);
    FallbackAuthProvider provider(primary, fallback);
    // A bearer credential belongs to the fallback and an assertion to the primary. Each double
    // must end with exactly one refusal, so passing both refusals to both providers would fail the
    // size checks.
    runTask(provider.rejected(AuthCredential::bearer(u"tok"_s), AuthRejection::unauthenticated));
    runTask(provider.rejected(AuthCredential{AuthCredential::Scheme::tesselAssertion, u"a.b.c"_s, std::nullopt},
                              AuthRejection::expired));
    ASSERT_EQ(primary->rejections().size(), 1u);
    EXPECT_EQ(primary->rejections().front().reason, AuthRejection::expired);
    ASSERT_EQ(fallback->rejections().size(), 1u);
    EXPECT_EQ(fallback->rejections().front().credential, AuthCredential::bearer(u"tok"_s));
}

TEST(ClosureAuthProvider, WithoutARejectedClosureAcceptsARefusal)
{
    // The lambda is a coroutine without captures; its flag is a parameter and is kept in the
    // coroutine frame, so nothing it reads depends on the closure's lifetime.
    cinderly::api::ClosureAuthProvider provider([](bool refresh) -> platform::Task<std::optional<AuthCredential>> {
        const QString token = refresh ? u"fresh"_s : u"kept"_s;
        co_return AuthCredential::bearer(token);
    });
    EXPECT_EQ(runTask(provider.credential(true))->value, u"fresh"_s);
    // Only the credential closure was given, so the refusal has nowhere to go and must complete
    // quietly.
    EXPECT_NO_THROW(runTask(provider.rejected(AuthCredential::bearer(u"x"_s), AuthRejection::expired)));
}

} // namespace
