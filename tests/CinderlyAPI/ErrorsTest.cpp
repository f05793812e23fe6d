/*
 * Checks how the service's error envelope is decoded and how the client's errors describe and
 * classify themselves. Envelope tests work on raw JSON, while the others build refusals through
 * one helper and change the members they care about. The classification table holds the rules
 * callers rely on when deciding whether to try again or ask for a sign-in.
 */
#include "CinderlyAPI/Core/CinderlyError.h"
#include "CinderlyAPI/Core/ErrorBody.h"

#include "Platform/Json/Errors.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using cinderly::api::APIError;
using cinderly::api::CinderlyError;
using cinderly::api::ErrorBody;
using cinderly::api::ErrorCode;
using cinderly::api::URLError;
using cinderly::models::JSONValue;

namespace {

// Builds a refusal with neutral defaults: not retryable and without a request id. Tests that need
// either set it on the result afterwards.
APIError refusalWith(qint64 status, const QString &code, JSONValue::Object details = {})
{
    return APIError{status, ErrorCode(code), u"message"_s, false, std::move(details), std::nullopt, std::nullopt};
}

TEST(ErrorBody, DecodesTheEnvelopeAndWritesDetailsOnlyWhenPresent)
{
    // Two kinds of novelty are accepted: the unfamiliar code is kept word for word, while the
    // unknown member "extra" is ignored and does not reappear when the body is encoded.
    const ErrorBody body = ErrorBody::decode(R"({"error":{"code":"new_code","message":"Hm","retryable":true,"extra":1},"requestId":"r-1"})");
    EXPECT_EQ(body.error.code, ErrorCode(u"new_code"_s));
    EXPECT_EQ(body.error.code.description(), u"new_code"_s);
    EXPECT_TRUE(body.error.retryable);
    EXPECT_FALSE(body.error.details.has_value());
    EXPECT_EQ(body.encoded(), QByteArray(R"({"error":{"code":"new_code","message":"Hm","retryable":true},"requestId":"r-1"})"));

    // An empty details object counts as present, which is different from the absent details above.
    const ErrorBody withDetails = ErrorBody::decode(R"({"error":{"code":"x","message":"","retryable":false,"details":{}},"requestId":"r"})");
    EXPECT_TRUE(withDetails.error.details.has_value());
    EXPECT_NE(withDetails.error, body.error);
}

TEST(ErrorBody, RefusesAnEnvelopeWithoutARequiredMember)
{
    // The first body lacks retryable and the second lacks requestId. The third has its code, but
    // as a number, and a wrong type is refused just like a missing member.
    for (const char *json : {R"({"error":{"code":"x","message":"m"},"requestId":"r"})",
                             R"({"error":{"code":"x","message":"m","retryable":false}})",
                             R"({"error":{"code":1,"message":"m","retryable":false},"requestId":"r"})"})
        EXPECT_THROW(ErrorBody::decode(json), platform::json::DecodeError) << json;
}

TEST(APIError, DescriptionNamesTheRequestOnlyWhenThereIsOne)
{
    // With a request id the text ends in ", request r-9"; the second refusal has none, so that
    // part is dropped along with its comma.
    APIError error = refusalWith(404, u"not_found"_s);
    error.message = u"No such smoker"_s;
    error.requestID = u"r-9"_s;
    EXPECT_EQ(error.description(), u"APIError(404 not_found: No such smoker, request r-9)"_s);
    error = refusalWith(500, u"internal"_s);
    error.message = u"Boom"_s;
    EXPECT_EQ(error.description(), u"APIError(500 internal: Boom)"_s);
}

TEST(APIError, DetailsReadOnlyTheirOwnJSONType)
{
    // Each accessor skips values of a type it does not read instead of throwing. The age message
    // is the number 3.0 and is dropped while email stays, and the numeric limit yields no value at
    // all.
    const APIError error = refusalWith(422, u"validation_failed"_s,
                                   {{u"fields"_s, JSONValue::Object{{u"email"_s, u"bad"_s}, {u"age"_s, 3.0}}},
                                    {u"limit"_s, 5.0},
                                    {u"cookId"_s, u"c-1"_s}});
    EXPECT_EQ(error.fieldMessages(), (std::map<QString, QString>{{u"email"_s, u"bad"_s}}));
    EXPECT_FALSE(error.limit().has_value());
    EXPECT_EQ(error.cookID(), u"c-1"_s);
    // If fields is itself a string or an array, the result is an empty map, not an error.
    EXPECT_TRUE(refusalWith(422, u"x"_s, {{u"fields"_s, u"email"_s}}).fieldMessages().empty());
    EXPECT_TRUE(refusalWith(422, u"x"_s, {{u"fields"_s, JSONValue::Array{}}}).fieldMessages().empty());
}

TEST(APIError, GrillSupportReasonFromTheDetails)
{
    using Reason = cinderly::models::GrillSupport::Reason;
    // There are three outcomes: a known reason maps to its own value, an unfamiliar string becomes
    // unrecognized, and a value that is not a string gives no reason.
    EXPECT_EQ(refusalWith(422, u"grill_not_supported"_s, {{u"reason"_s, u"prime-polaris"_s}}).grillSupportReason(),
              Reason::primePolaris);
    EXPECT_EQ(refusalWith(422, u"grill_not_supported"_s, {{u"reason"_s, u"password-rejected"_s}}).grillSupportReason(),
              Reason::unrecognized);
    EXPECT_FALSE(refusalWith(422, u"grill_not_supported"_s, {{u"reason"_s, 3.0}}).grillSupportReason().has_value());
}

// One row of the table below: an error, and the answer expected from each of its four classifying
// methods. The name only labels a failing row.
struct Classification
{
    const char *name;
    CinderlyError error;
    bool transient;
    bool retryable;
    bool requiresSignIn;
    QString code;
};

TEST(CinderlyError, Classification)
{
    // A 409 with the flag set shows that a refusal's retryability comes from the flag, not from
    // the status.
    APIError retryableConflict = refusalWith(409, u"conflict"_s);
    retryableConflict.retryable = true;
    // Transient and retryable are independent. A 500 refusal is transient but not retryable
    // without the flag, while an undecodable 500 answer is retryable but not transient. A server
    // status alone does not make a refusal transient either: the two 503 rows with codes of their
    // own are not. Sign-in is asked for on 401 and when no one is signed in, and both give the
    // code unauthenticated; 403 does not ask for it.
    const Classification cases[] = {
        {"transport", CinderlyError::transport(URLError(URLError::timedOut)), true, true, false, u"network"_s},
        {"500 internal", CinderlyError::api(refusalWith(500, u"internal"_s)), true, false, false, u"internal"_s},
        {"502 unavailable", CinderlyError::api(refusalWith(502, u"unavailable"_s)), true, false, false, u"unavailable"_s},
        {"503 tessel_unavailable", CinderlyError::api(refusalWith(503, u"tessel_unavailable"_s)), false, false, false,
         u"tessel_unavailable"_s},
        {"503 vendor_unavailable", CinderlyError::api(refusalWith(503, u"vendor_unavailable"_s)), false, false, false,
         u"vendor_unavailable"_s},
        {"429 rate_limited", CinderlyError::api(refusalWith(429, u"rate_limited"_s)), false, false, false, u"rate_limited"_s},
        {"409 flagged retryable", CinderlyError::api(retryableConflict), false, true, false, u"conflict"_s},
        {"401", CinderlyError::api(refusalWith(401, u"unauthenticated"_s)), false, false, true, u"unauthenticated"_s},
        {"403", CinderlyError::api(refusalWith(403, u"forbidden"_s)), false, false, false, u"forbidden"_s},
        {"invalid response 500", CinderlyError::invalidResponse(500, std::nullopt, u"r"_s), false, true, false,
         u"invalid_response"_s},
        {"invalid response 502", CinderlyError::invalidResponse(502, std::nullopt, u"r"_s), false, true, false,
         u"invalid_response"_s},
        {"invalid response 404", CinderlyError::invalidResponse(404, std::nullopt, u"r"_s), false, false, false,
         u"invalid_response"_s},
        {"invalid request", CinderlyError::invalidRequest(u"Bad base URL"_s), false, false, false, u"invalid_request"_s},
        {"not signed in", CinderlyError::notSignedIn(), false, false, true, u"unauthenticated"_s},
        {"cancelled", CinderlyError::cancelled(), false, false, false, u"cancelled"_s},
    };
    for (const Classification &row : cases) {
        // Names the row in each failure message, since the checks below look the same for all
        // rows.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.error.isTransient(), row.transient);
        EXPECT_EQ(row.error.isRetryable(), row.retryable);
        EXPECT_EQ(row.error.requiresSignIn(), row.requiresSignIn);
        EXPECT_EQ(row.error.code(), row.code);
    }
}

TEST(CinderlyError, Descriptions)
{
    // The transport text shows the numeric code, so timedOut reads as -1001.
    EXPECT_EQ(CinderlyError::transport(URLError(URLError::timedOut)).description(), u"Transport error -1001"_s);
    EXPECT_EQ(CinderlyError::invalidResponse(502, u"r-1"_s, u"Body did not decode"_s).description(),
              u"Invalid response 502 (r-1): Body did not decode"_s);
    // Without a request id the parentheses disappear too, and a status of 0 is still printed.
    EXPECT_EQ(CinderlyError::invalidResponse(0, std::nullopt, u"x"_s).description(), u"Invalid response 0: x"_s);
    EXPECT_EQ(CinderlyError::invalidRequest(u"Bad base URL"_s).description(), u"Invalid request: Bad base URL"_s);
    EXPECT_EQ(CinderlyError::notSignedIn().description(), u"Not signed in"_s);
    EXPECT_EQ(CinderlyError::cancelled().description(), u"Cancelled"_s);
}

} // namespace
