/*
 * Sends typed requests through a real client over a scripted transport and checks three things
 * together: the decoded response, the error thrown, and the diagnostic events recorded on the way.
 * sendTyped runs one exchange and gathers all three in a Sent, which the tests then compare. The
 * records decoded here are small ones declared and described in this file.
 */
#include "Support/ClientFixtures.h"

#include "CinderlyAPI/Core/AuthProviders.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using apitest::ScriptedTransport;
using cinderly::api::APIRequest;
using cinderly::api::APIResponse;
using cinderly::api::CinderlyError;
using cinderly::api::HTTPMethod;
using testsupport::runTask;

namespace {

// The defaulted comparison lets a test compare a whole APIResponse<Health> at once instead of
// field by field.
struct Health
{
    bool ok = false;
    bool operator==(const Health &) const = default;
};
// Boost.Describe gives generic code the member names, which is how "ok" can serve as a JSON key
// and as the path in an error. A member missing from this list would go unnoticed there.
BOOST_DESCRIBE_STRUCT(Health, (), (ok))

struct Pair
{
    Health first;
    std::vector<Health> rest;
};
BOOST_DESCRIBE_STRUCT(Pair, (), (first, rest))

} // namespace

// This name ends up in the reason of a failed decode, "Body did not decode as Health: ", so the
// specialization has to stand before the first send<Health>.
template<>
struct cinderly::api::ResponseTypeName<Health>
{
    static QString name() { return u"Health"_s; }
};
template<>
struct cinderly::api::ResponseTypeName<Pair>
{
    static QString name() { return u"Pair"_s; }
};

namespace {

// After sendTyped, failure is null if the exchange succeeded. The response is filled only for
// Health, so for another type it stays empty even on success.
struct Sent
{
    std::exception_ptr failure;
    std::optional<APIResponse<Health>> response;
    apitest::RecordedEvents events;
};

template<class T = Health>
Sent sendTyped(cinderly::api::HTTPResponse answer)
{
    Sent sent;
    const auto transport = std::make_shared<ScriptedTransport>();
    transport->script({std::move(answer)});
    // The client reports into the events of the very Sent that is returned, so a test sees them
    // even when send throws.
    const auto client =
        apitest::scriptedClient(transport, std::make_shared<cinderly::api::TokenAuthProvider>(u"t"_s), sent.events);
    sent.failure = testsupport::failureOf([&] {
        const APIResponse<T> response = runTask(client.send<T>(APIRequest{u"getHealth"_s, HTTPMethod::get, u"/api/health"_s}));
        if constexpr (std::is_same_v<T, Health>)
            sent.response = response;
    });
    return sent;
}

// Rethrowing is the way to reach the typed error inside an exception_ptr. The pointer must not be
// null, so callers assert the failure first. An exception of another type, or a CinderlyError of
// another kind, escapes from here and fails the test.
CinderlyError::InvalidResponse invalidResponse(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CinderlyError &error) {
        return std::get<CinderlyError::InvalidResponse>(error.value());
    }
}

// A key the client does not read is passed over, whatever number it holds.
TEST(TypedSend, DecodesTheBodyAndKeepsTheAnswersFacts)
{
    // The number -1e400 lies beyond the range of a double, so it would trip a decoder that
    // converted keys it has no use for. The 201 shows that the response keeps the actual status
    // and not a plain 200.
    const Sent sent = sendTyped({201, {{"X-Request-Id", "r-1"}, {"Idempotency-Replayed", "true"}, {"ETag", "e"}},
                                 R"({"ok":false,"extra":[1],"later":-1e400})"});
    // This must stop the test on a failure, because the optional dereferenced next is empty then.
    ASSERT_FALSE(sent.failure);
    EXPECT_EQ(*sent.response, (APIResponse<Health>{Health{false}, 201, u"r-1"_s, true, u"e"_s}));
    EXPECT_EQ(sent.events.names(), QStringList{u"api_response"_s});
}

TEST(TypedSend, ABodyThatDoesNotDecodeIsReportedOnceAndThrown)
{
    // The path names the place where decoding stopped. A value of the wrong type gives its own
    // key, "ok", while a missing key gives the record that lacks it, which is the empty path at
    // the top. A 204 and a 304 without a body fail the same way, since Health cannot be made from
    // nothing.
    const struct
    {
        const char *name;
        cinderly::api::HTTPResponse answer;
        cinderly::api::DiagnosticFields fields;
        qint64 status;
    } cases[] = {
        {"wrong type", {200, {{"X-Request-Id", "r-2"}}, R"({"ok":"yes"})"},
         {{u"code"_s, u"decode-error"_s}, {u"path"_s, u"ok"_s}, {u"operation"_s, u"getHealth"_s}, {u"requestId"_s, u"r-2"_s}},
         200},
        {"missing key at the top", {200, {}, "{}"},
         {{u"code"_s, u"decode-error"_s}, {u"path"_s, QString()}, {u"operation"_s, u"getHealth"_s}, {u"requestId"_s, u"none"_s}},
         200},
        {"empty 204", {204, {}, {}},
         {{u"code"_s, u"decode-error"_s}, {u"path"_s, QString()}, {u"operation"_s, u"getHealth"_s}, {u"requestId"_s, u"none"_s}},
         204},
        {"304", {304, {}, {}},
         {{u"code"_s, u"decode-error"_s}, {u"path"_s, QString()}, {u"operation"_s, u"getHealth"_s}, {u"requestId"_s, u"none"_s}},
         304},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const Sent sent = sendTyped(row.answer);
        ASSERT_TRUE(sent.failure);
        const CinderlyError::InvalidResponse invalid = invalidResponse(sent.failure);
        EXPECT_EQ(invalid.status, row.status);
        // Without the header the error holds no id at all, whereas the event's field says "none".
        EXPECT_EQ(invalid.requestID, row.answer.header("X-Request-Id") ? std::optional(u"r-2"_s) : std::nullopt);
        EXPECT_TRUE(invalid.reason.startsWith(u"Body did not decode as Health: "_s)) << invalid.reason.toStdString();
        EXPECT_EQ(sent.events.names(), (QStringList{u"api_response"_s, u"api_decode_failed"_s}));
        EXPECT_EQ(sent.events.named(u"api_decode_failed"_s).fields, row.fields);
    }
}

TEST(TypedSend, APathInsideNestedRecordsNamesTheRecordThatLacksTheKey)
{
    // List positions count from zero: the second element of "rest" is the empty one, hence
    // "rest.1" and not "rest.1.ok".
    const Sent sent = sendTyped<Pair>({200, {}, R"({"first":{"ok":true},"rest":[{"ok":true},{}]})"});
    EXPECT_EQ(sent.events.named(u"api_decode_failed"_s).fields.at(u"path"_s), u"rest.1"_s);
}

TEST(TypedSend, AnErrorBodyNeverReachesTheDecoder)
{
    // As a Health, "{}" would fail to decode, so decoding it by mistake would add
    // api_decode_failed to the events.
    const Sent sent = sendTyped({500, {}, "{}"});
    ASSERT_TRUE(sent.failure);
    EXPECT_EQ(sent.events.names(), (QStringList{u"api_response"_s, u"api_refused"_s}));
}

} // namespace
