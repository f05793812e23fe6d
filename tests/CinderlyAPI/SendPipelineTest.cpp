/*
 * Checks a request's whole way through CinderlyClient: getting a credential, sending, turning the
 * answer into an APIResponse or a CinderlyError, and recording diagnostic events. Two tables carry
 * most of it: one lists single answers, the other the exchanges between client, provider and
 * server after a refusal. The tests script the transport and, where needed, the provider, run the
 * call to its end and then read what the transport, the provider and the event recorder saw. The
 * remaining tests cover requests without authentication, transport failures, cancellation and the
 * timing of an attempt.
 */
#include "Support/ClientFixtures.h"
#include "Support/RowName.h"

#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Core/AuthProviders.h"

#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TestClock.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using apitest::ScriptedTransport;
using cinderly::api::APIRequest;
using cinderly::api::APIResponse;
using cinderly::api::CinderlyError;
using cinderly::api::HTTPMethod;
using cinderly::api::HTTPResponse;
using testsupport::runTask;

namespace {

// The operation name given here is the one the expected diagnostic fields repeat.
APIRequest getSmoker()
{
    return APIRequest{u"getSmoker"_s, HTTPMethod::get, cinderly::api::encodeAPIPath({u"smokers"_s, u"s-1"_s})};
}

// For tests in which the credential is not the subject: the token is fixed.
std::shared_ptr<cinderly::api::AuthProvider> tokenAuth()
{
    return std::make_shared<cinderly::api::TokenAuthProvider>(u"session-token"_s);
}

// The pointer must not be null, as rethrowing a null exception_ptr is undefined. An exception of
// another type passes through and fails the calling test.
CinderlyError cinderlyFailure(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CinderlyError &error) {
        return error;
    }
}

// One answer and what the caller gets of it.
struct AnswerCase
{
    // Printed on failure, and turned into the test's name by rowName.
    const char *name;
    HTTPResponse response;
    // Success: none; failure: the code.
    std::optional<QString> code;
    // This and retryAfter are compared for failures only, while requestID is compared for both
    // outcomes.
    bool retryable = false;
    std::optional<std::chrono::milliseconds> retryAfter;
    std::optional<QString> requestID;
};

void PrintTo(const AnswerCase &row, std::ostream *out)
{
    *out << row.name;
}

class AnswerTest : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(AnswerTest, BecomesAResponseOrAnAPIError)
{
    const AnswerCase &row = GetParam();
    const auto transport = std::make_shared<ScriptedTransport>();
    transport->script({row.response});
    apitest::RecordedEvents events;
    const auto client = apitest::scriptedClient(transport, tokenAuth(), events);

    // The expectations inside run only when send returns; otherwise its exception comes back as
    // the pointer.
    const std::exception_ptr failure = testsupport::failureOf([&] {
        const APIResponse<QByteArray> response = runTask(client.send(getSmoker()));
        EXPECT_EQ(response.status, row.response.status);
        EXPECT_EQ(response.value, row.response.body);
        EXPECT_EQ(response.requestID, row.requestID);
    });
    if (!row.code) {
        EXPECT_FALSE(failure);
        // A success leaves one event; a refusal leaves the same one followed by api_refused.
        EXPECT_EQ(events.names(), QStringList{u"api_response"_s});
        return;
    }
    // Must stop here on null, because cinderlyFailure rethrows the pointer.
    ASSERT_TRUE(failure);
    const CinderlyError error = cinderlyFailure(failure);
    // Not every CinderlyError carries an API error, so the pointer is checked before the lines
    // below follow it.
    ASSERT_NE(error.apiError(), nullptr) << error.description().toStdString();
    EXPECT_EQ(error.apiError()->status, row.response.status);
    EXPECT_EQ(error.apiError()->code.rawValue, *row.code);
    EXPECT_EQ(error.apiError()->retryable, row.retryable);
    EXPECT_EQ(error.apiError()->retryAfter, row.retryAfter);
    EXPECT_EQ(error.apiError()->requestID, row.requestID);
    EXPECT_EQ(events.names(), (QStringList{u"api_response"_s, u"api_refused"_s}));
    // A missing request id is written as the word none, so the field is present in either case.
    EXPECT_EQ(events.named(u"api_refused"_s).fields,
              (cinderly::api::DiagnosticFields{{u"operation"_s, u"getSmoker"_s},
                                               {u"code"_s, *row.code},
                                               {u"requestId"_s, row.requestID.value_or(u"none"_s)}}));
}

// The delay of 2.9 seconds comes out as 2: the fraction is dropped. The request id differs from
// the one in the rows' header, which shows that the body's id is preferred.
const QByteArray conflictBody =
    R"({"error":{"code":"cook_already_active","message":"Busy","retryable":true,"details":{"retryAfterSeconds":2.9}},"requestId":"body-id"})";

// Without a readable error body the code follows from the status: 401, 403, 404, 429 and 503 have
// names of their own, while 422 and 302 become http_422 and http_302. A 304 counts as success, so
// a conditional request can see it. A Retry-After header beats the delay in the body. It must be a
// whole number, with a plus sign allowed; a date, a fraction, a leading blank or an overflowing
// number gives no delay, but the 503 stays retryable.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerTest,
    ::testing::Values(
        AnswerCase{"200", {200, {{"X-Request-Id", "r-1"}}, "{}"}, std::nullopt, false, std::nullopt, u"r-1"_s},
        AnswerCase{"204 empty", {204, {}, {}}, std::nullopt},
        AnswerCase{"304 reaches the caller", {304, {{"ETag", "\"e1\""}}, {}}, std::nullopt},
        AnswerCase{"409 with body", {409, {{"X-Request-Id", "header-id"}}, conflictBody}, u"cook_already_active"_s, true, 2s,
                   u"body-id"_s},
        AnswerCase{"409 header delay wins", {409, {{"Retry-After", "7"}}, conflictBody}, u"cook_already_active"_s, true, 7s,
                   u"body-id"_s},
        AnswerCase{"422 not JSON", {422, {}, "<html>"}, u"http_422"_s},
        AnswerCase{"final 302", {302, {{"Location", "https://elsewhere.test/"}}, {}}, u"http_302"_s},
        AnswerCase{"401 empty", {401, {}, {}}, u"unauthenticated"_s},
        AnswerCase{"403 empty", {403, {}, {}}, u"forbidden"_s},
        AnswerCase{"404 empty", {404, {{"X-Request-Id", "r-4"}}, {}}, u"not_found"_s, false, std::nullopt, u"r-4"_s},
        AnswerCase{"429 empty", {429, {{"Retry-After", "+30"}}, {}}, u"rate_limited"_s, true, 30s},
        AnswerCase{"503 retry after", {503, {{"Retry-After", "120"}}, {}}, u"unavailable"_s, true, 120s},
        AnswerCase{"503 date retry after", {503, {{"Retry-After", "Wed, 21 Oct 2015 07:28:00 GMT"}}, {}}, u"unavailable"_s, true},
        AnswerCase{"503 fraction retry after", {503, {{"Retry-After", "1.5"}}, {}}, u"unavailable"_s, true},
        AnswerCase{"503 blank retry after", {503, {{"Retry-After", " 5"}}, {}}, u"unavailable"_s, true},
        AnswerCase{"503 overflowing retry after", {503, {{"Retry-After", "99999999999999999999"}}, {}}, u"unavailable"_s, true}),
    [](const auto &info) { return apitest::rowName(info.param.name); });

TEST(SendPipeline, ReadsReplayAndEntityTagFromTheAnswer)
{
    // Only the word true counts, in whatever case; 1 and yes do not.
    const struct
    {
        QByteArray replayed;
        bool expected;
    } cases[] = {{"TRUE", true}, {"True", true}, {"true", true}, {"1", false}, {"yes", false}};
    for (const auto &row : cases) {
        const auto transport = std::make_shared<ScriptedTransport>();
        transport->answer(201, "{}", {{"idempotency-replayed", row.replayed}, {"etag", "W/\"x\""}});
        const APIResponse<QByteArray> response = runTask(apitest::scriptedClient(transport, tokenAuth()).send(getSmoker()));
        EXPECT_EQ(response.replayed, row.expected) << row.replayed.toStdString();
        // The tag is kept whole, with its weak prefix and quotes, as If-None-Match needs it in
        // that form.
        EXPECT_EQ(response.etag, u"W/\"x\""_s);
    }
    // Left unscripted, the transport gives a successful answer with neither header.
    const auto transport = std::make_shared<ScriptedTransport>();
    const APIResponse<QByteArray> plain = runTask(apitest::scriptedClient(transport, tokenAuth()).send(getSmoker()));
    EXPECT_FALSE(plain.replayed);
    EXPECT_FALSE(plain.etag.has_value());
}

// The rule after a 401: who is told, what is asked, whether a second attempt goes out.
struct RefusalCase
{
    const char *name;
    // What the provider gives each time it is asked, in order: a credential, nothing, or an
    // exception to throw.
    std::vector<apitest::ScriptedAuth::Answer> auth;
    // One entry can serve two attempts: the row for a double expiry lists a single 401 and still
    // expects both requests to be refused.
    std::vector<ScriptedTransport::Outcome> answers;
    // The outcome: success, or the failure's code.
    std::optional<QString> failureCode;
    // One entry for each time the provider is asked; true demands a fresh credential, false
    // accepts the one it has.
    std::vector<bool> asked;
    // The reasons reported to the provider, in order. A refused second attempt is reported as
    // well.
    std::vector<cinderly::api::AuthRejection> rejections;
    // Requests that reached the transport: 0 when no credential could be had, and at most 2.
    int attempts;
};

void PrintTo(const RefusalCase &row, std::ostream *out)
{
    *out << row.name;
}

class RefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(RefusalTest, FollowsTheRejectionRule)
{
    const RefusalCase &row = GetParam();
    const auto transport = std::make_shared<ScriptedTransport>();
    transport->script(row.answers);
    const auto auth = std::make_shared<apitest::ScriptedAuth>(row.auth);
    apitest::RecordedEvents events;
    const auto client = apitest::scriptedClient(transport, auth, events);

    const std::exception_ptr failure = testsupport::failureOf([&] { runTask(client.send(getSmoker())); });
    if (row.failureCode) {
        ASSERT_TRUE(failure);
        // Two kinds of failure can arrive. The client's own errors are compared by code, while an
        // exception thrown by the provider arrives unwrapped and is compared by its text.
        try {
            std::rethrow_exception(failure);
        } catch (const CinderlyError &error) {
            EXPECT_EQ(error.code(), *row.failureCode);
        } catch (const std::runtime_error &error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), *row.failureCode);
        }
    } else {
        EXPECT_FALSE(failure);
    }
    EXPECT_EQ(auth->asked(), row.asked);
    std::vector<cinderly::api::AuthRejection> reasons;
    for (const auto &rejection : auth->rejections())
        reasons.push_back(rejection.reason);
    EXPECT_EQ(reasons, row.rejections);
    // An assertion that stops the test, because the list of expected flags below has just two
    // entries and cannot be cut to a greater length.
    ASSERT_EQ(int(transport->sent().size()), row.attempts);

    // Each attempt carries the credential the provider gave for it, and says whether it is the second.
    QStringList retried;
    for (const auto &event : events.events()) {
        if (event.name == u"api_response"_s)
            retried.append(event.fields.at(u"retried"_s));
    }
    // Zero attempts give an empty list, one gives false, two give false and true.
    const QStringList expectedRetried = QStringList{u"false"_s, u"true"_s}.first(row.attempts);
    EXPECT_EQ(retried, expectedRetried);
    if (row.attempts == 2) {
        // Sending the refused credential again would be pointless, so a second attempt must carry
        // another one.
        EXPECT_NE(transport->sent().at(0).header("Authorization"), transport->sent().at(1).header("Authorization"));
    }
}

using cinderly::api::AuthCredential;
using Rejection = cinderly::api::AuthRejection;
// The two assertions differ in text, so the client can tell a new credential from the refused one
// and the header comparison above can see the change.
const AuthCredential assertionA{AuthCredential::Scheme::tesselAssertion, u"k.a.s"_s, cinderly::models::Timestamp{10}};
const AuthCredential assertionB{AuthCredential::Scheme::tesselAssertion, u"k.b.s"_s, cinderly::models::Timestamp{20}};
const AuthCredential bearer = AuthCredential::bearer(u"session-token"_s);
const HTTPResponse ok{200, {}, "{}"};
// Expiry told by the code in the body. The client reports it as expired and asks for a fresh
// credential. If the provider throws at that point, its exception reaches the caller; if it has
// none, the call ends as unauthenticated. Neither case sends a second request.
const HTTPResponse expiredBody{401, {}, R"({"error":{"code":"credential_expired","message":"m","retryable":false},"requestId":"r"})"};
// Expiry told by the challenge header alone, with an empty body; it leads to the same steps as the
// code in the body.
const HTTPResponse expiredChallenge{401, {{"WWW-Authenticate", "TesselAssertion error=\"expired\", realm=\"x\""}}, {}};
// The challenge's error value is compared with case, so this is an ordinary refusal and not an
// expiry.
const HTTPResponse capitalChallenge{401, {{"www-authenticate", "TesselAssertion error=\"Expired\""}}, {}};
// A refusal without a sign of expiry. A bearer ends the call at once. After an assertion the
// provider is asked again without demanding a fresh one, and a second request goes out only if the
// credential now differs. If the provider throws or has nothing, the caller still gets the
// original refusal, unlike in the expired case.
const HTTPResponse refused{401, {}, {}};
const std::exception_ptr providerDown = std::make_exception_ptr(std::runtime_error("provider down"));

// The first row traced: asked with false, the provider gives assertionA; the 401 says
// credential_expired, so the rejection is expired; asked with true, it gives assertionB; the
// second request gets 200, which makes two attempts and a success. In the last two rows the first
// credential is already missing, so nothing is sent and no rejection is reported.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    ::testing::Values(
        RefusalCase{"expired by code retries with a fresh credential", {assertionA, assertionB}, {expiredBody, ok},
                    std::nullopt, {false, true}, {Rejection::expired}, 2},
        RefusalCase{"expired by challenge retries", {assertionA, assertionB}, {expiredChallenge, ok}, std::nullopt,
                    {false, true}, {Rejection::expired}, 2},
        RefusalCase{"expired twice ends with the second refusal", {assertionA, assertionB}, {expiredBody}, u"credential_expired"_s,
                    {false, true}, {Rejection::expired, Rejection::expired}, 2},
        RefusalCase{"a capital E is no expiry", {bearer}, {capitalChallenge}, u"unauthenticated"_s, {false},
                    {Rejection::unauthenticated}, 1},
        RefusalCase{"expired, provider fails on refresh", {assertionA, providerDown}, {expiredBody}, u"provider down"_s,
                    {false, true}, {Rejection::expired}, 1},
        RefusalCase{"expired, provider has none on refresh", {assertionA, std::nullopt}, {expiredBody}, u"unauthenticated"_s,
                    {false, true}, {Rejection::expired}, 1},
        RefusalCase{"refused bearer ends at once", {bearer}, {refused}, u"unauthenticated"_s, {false},
                    {Rejection::unauthenticated}, 1},
        RefusalCase{"refused assertion, provider now gives another", {assertionA, bearer}, {refused, ok}, std::nullopt,
                    {false, false}, {Rejection::unauthenticated}, 2},
        RefusalCase{"refused assertion, provider gives the same", {assertionA}, {refused}, u"unauthenticated"_s, {false, false},
                    {Rejection::unauthenticated}, 1},
        RefusalCase{"refused assertion, provider fails", {assertionA, providerDown}, {refused}, u"unauthenticated"_s,
                    {false, false}, {Rejection::unauthenticated}, 1},
        RefusalCase{"refused assertion, provider has none", {assertionA, std::nullopt}, {refused}, u"unauthenticated"_s,
                    {false, false}, {Rejection::unauthenticated}, 1},
        RefusalCase{"a second refusal is told too", {assertionA, bearer}, {refused}, u"unauthenticated"_s, {false, false},
                    {Rejection::unauthenticated, Rejection::unauthenticated}, 2},
        RefusalCase{"first credential fails", {providerDown}, {ok}, u"provider down"_s, {false}, {}, 0},
        RefusalCase{"no credential", {std::nullopt}, {ok}, u"unauthenticated"_s, {false}, {}, 0}),
    [](const auto &info) { return apitest::rowName(info.param.name); });

TEST(SendPipeline, ARequestWithoutAuthenticationNeverAsksTheProvider)
{
    const auto transport = std::make_shared<ScriptedTransport>();
    // For an authenticated request this answer would start a refresh and a second attempt. Here it
    // goes straight to the caller, and the provider hears nothing of it.
    transport->answer(401, R"({"error":{"code":"credential_expired","message":"m","retryable":false},"requestId":"r"})");
    const auto auth = std::make_shared<apitest::ScriptedAuth>(std::vector<apitest::ScriptedAuth::Answer>{bearer});
    APIRequest health{u"getHealth"_s, HTTPMethod::get, u"/api/health"_s};
    health.requiresAuth = false;
    const std::exception_ptr failure =
        testsupport::failureOf([&] { runTask(apitest::scriptedClient(transport, auth).send(health)); });
    EXPECT_EQ(cinderlyFailure(failure).code(), u"credential_expired"_s);
    EXPECT_TRUE(auth->asked().empty());
    EXPECT_TRUE(auth->rejections().empty());
    EXPECT_FALSE(transport->lastSent().header("Authorization").has_value());
}

TEST(SendPipeline, TransportFailures)
{
    // A network error keeps its domain and number in the event. A stopped request and a cancelled
    // task both become cancelled and record client-error without a domain, so the two look the
    // same to the caller and in the diagnostics.
    const struct
    {
        const char *name;
        std::exception_ptr thrown;
        QString code;
        cinderly::api::DiagnosticFields fields;
    } cases[] = {
        {"time-out", std::make_exception_ptr(cinderly::api::URLError(cinderly::api::URLError::timedOut)), u"network"_s,
         {{u"domain"_s, tessel::ErrorDomain::network()}, {u"code"_s, u"-1001"_s}, {u"operation"_s, u"getSmoker"_s}}},
        {"stopped", std::make_exception_ptr(cinderly::api::URLError(cinderly::api::URLError::cancelled)), u"cancelled"_s,
         {{u"code"_s, u"client-error"_s}, {u"operation"_s, u"getSmoker"_s}}},
        {"task cancelled", std::make_exception_ptr(platform::CancellationError()), u"cancelled"_s,
         {{u"code"_s, u"client-error"_s}, {u"operation"_s, u"getSmoker"_s}}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const auto transport = std::make_shared<ScriptedTransport>();
        transport->fail(row.thrown);
        apitest::RecordedEvents events;
        const std::exception_ptr failure =
            testsupport::failureOf([&] { runTask(apitest::scriptedClient(transport, tokenAuth(), events).send(getSmoker())); });
        EXPECT_EQ(cinderlyFailure(failure).code(), row.code);
        EXPECT_EQ(events.names(), QStringList{u"api_transport_failed"_s});
        EXPECT_EQ(events.named(u"api_transport_failed"_s).fields, row.fields);
    }

    const auto transport = std::make_shared<ScriptedTransport>();
    // An exception the client does not know as a transport failure keeps its own type on the way
    // out.
    transport->fail(std::make_exception_ptr(std::logic_error("other")));
    EXPECT_THROW(runTask(apitest::scriptedClient(transport, tokenAuth()).send(getSmoker())), std::logic_error);
}

TEST(SendPipeline, ACancelledTaskDoesNotReachTheTransport)
{
    const auto transport = std::make_shared<ScriptedTransport>();
    const auto client = apitest::scriptedClient(transport, tokenAuth());
    std::exception_ptr failure;
    testsupport::TaskOwner owner;
    // Declared ahead of the launch because the task cancels itself through it. The body may run
    // only after the assignment below, and gets its turn in runPendingTasks.
    platform::TaskHandle<void> handle;
    handle = platform::launch(&owner, [&]() -> platform::Task<void> {
        handle.cancel();
        try {
            // Called with a prepared request, so no provider is involved. The cancellation is
            // noticed before the transport is reached, and it surfaces as the client's own
            // cancelled error.
            co_await client.perform(client.urlRequest(getSmoker(), std::nullopt));
        } catch (...) {
            failure = std::current_exception();
        }
    });
    platform::runPendingTasks();
    ASSERT_TRUE(handle.isFinished());
    EXPECT_EQ(cinderlyFailure(failure), CinderlyError::cancelled());
    EXPECT_TRUE(transport->sent().empty());
}

TEST(SendPipeline, ResponseEventMeasuresTheAttemptAndHashesTheKey)
{
    platform::TestClock clock;
    const auto transport = std::make_shared<ScriptedTransport>();
    // The transport and the client share this clock, so the measured time is exact: 41,700
    // microseconds are 41.7 milliseconds and are reported as 41, with the fraction cut off.
    transport->takeTime(&clock, 41'700us);
    apitest::RecordedEvents events;
    APIRequest create{u"createSmoker"_s, HTTPMethod::post, cinderly::api::encodeAPIPath({u"smokers"_s})};
    create.idempotencyKey = cinderly::api::IdempotencyKey::fromRawValue(u"abcdefgh"_s);
    // The request's own header wins on the wire, but the event hashes the idempotencyKey field:
    // the expected hash is that of abcdefgh, not of other-key-123.
    create.headers[u"Idempotency-Key"_s] = u"other-key-123"_s;
    runTask(apitest::scriptedClient(transport, tokenAuth(), events, &clock).send(create));

    EXPECT_EQ(events.named(u"api_response"_s).fields,
              (cinderly::api::DiagnosticFields{{u"operation"_s, u"createSmoker"_s},
                                               {u"status"_s, u"200"_s},
                                               {u"requestId"_s, u"none"_s},
                                               {u"durationMs"_s, u"41"_s},
                                               {u"retried"_s, u"false"_s},
                                               {u"idempotencyHash"_s, u"9c56cc51b374c3ba"_s}}));
    EXPECT_EQ(transport->lastSent().header("idempotency-key"), QByteArray("other-key-123"));
    runTask(apitest::scriptedClient(transport, tokenAuth(), events, &clock).send(getSmoker()));
    // Without a key the field is left out, unlike requestId, which then says none.
    EXPECT_FALSE(events.events().back().fields.contains(u"idempotencyHash"_s));
}

} // namespace
