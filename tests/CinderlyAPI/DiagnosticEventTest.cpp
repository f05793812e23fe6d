/*
 * Checks how diagnostic events turn into log lines and JSON, and how different errors are reduced
 * to a flat set of text fields. Two small structs exist just to make decoding fail at a known
 * depth, so the reported path can be compared. The last test compares two ways of building an
 * outbox storage issue.
 */
#include "CinderlyAPI/Core/CinderlyError.h"
#include "CinderlyAPI/Core/DiagnosticEvent.h"
#include "CinderlyAPI/Core/OutboxStorageIssue.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"

#include "TesselCore/DomainError.h"

#include "Platform/Json/Json.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using cinderly::api::CinderlyError;
using cinderly::api::DiagnosticEvent;
using cinderly::api::DiagnosticFields;
using cinderly::api::diagnosticFields;

namespace {

// Inner level of the decoding target; its list lets a failure path end in an index.
struct Series
{
    std::vector<double> readings;
};
struct Envelope
{
    Series series;
    QString id;
};
// The decoder finds members through these descriptions, so a member added to either struct must be
// listed here too.
BOOST_DESCRIBE_STRUCT(Series, (), (readings))
BOOST_DESCRIBE_STRUCT(Envelope, (), (series, id))

DiagnosticFields decodeFailureFields(const QByteArray &json)
{
    // Returns the fields of the decoding failure; an exception of another type passes through to
    // the test.
    try {
        cinderly::models::CinderlyJSON::decode<Envelope>(json);
    } catch (const platform::json::DecodeError &error) {
        return diagnosticFields(error);
    }
    // FAIL() would not compile here, since it returns void from a function that has a result.
    ADD_FAILURE() << "decoded";
    return {};
}

TEST(DiagnosticEvent, LogLineSortsFieldsByCodePoint)
{
    // Without fields the line is the bare name, with no trailing space.
    EXPECT_EQ(DiagnosticEvent(u"api_response"_s).logLine(), u"api_response"_s);
    // Capitals come before small letters in code point order: Z is U+005A and a is U+0061, so b,
    // a, Z is written as Z, a, b.
    EXPECT_EQ(DiagnosticEvent(u"e"_s, {{u"b"_s, u"1"_s}, {u"a"_s, u"2"_s}, {u"Z"_s, u"3"_s}}).logLine(), u"e Z=3 a=2 b=1"_s);
    // Spaces and equals signs inside a value are written as they are, without quotes.
    EXPECT_EQ(DiagnosticEvent(u"e"_s, {{u"operation"_s, u"get smoker=x"_s}}).logLine(), u"e operation=get smoker=x"_s);
}

TEST(DiagnosticEvent, LogLineEscapesWhatCouldForgeALine)
{
    // Newline, carriage return, tab and backslash each become two visible characters. Doubling the
    // backslash keeps a literal backslash followed by n distinct from an escaped newline.
    const DiagnosticEvent event(u"api_refused"_s, {{u"requestId"_s, u"r-1\napi_response status=200\r\tx\\"_s}});
    EXPECT_EQ(event.logLine(), u"api_refused requestId=r-1\\napi_response status=200\\r\\tx\\\\"_s);
    EXPECT_FALSE(event.logLine().contains(u'\n'));
}

TEST(DiagnosticEvent, JSONFormCarriesNameTimeAndFields)
{
    DiagnosticEvent event(u"api_response"_s, {{u"status"_s, u"200"_s}});
    // A fixed time makes the JSON comparable; the trailing 123 shows that milliseconds are kept.
    event.at = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'000'123));
    const QByteArray json = platform::json::encode(event, platform::json::Form::Cinderly);
    EXPECT_EQ(json, QByteArray(R"({"at":1700000000123,"fields":{"status":"200"},"name":"api_response"})"));
    EXPECT_EQ(platform::json::decode<DiagnosticEvent>(json), event);
    // The time is required: without "at" the decoding throws instead of filling in a value.
    EXPECT_THROW(platform::json::decode<DiagnosticEvent>(R"({"name":"x","fields":{}})"), platform::json::DecodeError);
}

TEST(DiagnosticFields, OfTheClientsOwnErrors)
{
    // The message "m" does not reach the fields, and a missing request id is written as "none"
    // rather than left out.
    cinderly::api::APIError refusal{404, u"not_found"_s, u"m"_s, false, {}, std::nullopt, std::nullopt};
    EXPECT_EQ(diagnosticFields(CinderlyError::api(refusal)),
              (DiagnosticFields{{u"status"_s, u"404"_s}, {u"code"_s, u"not_found"_s}, {u"requestId"_s, u"none"_s}}));
    EXPECT_EQ(diagnosticFields(CinderlyError::transport(cinderly::api::URLError(cinderly::api::URLError::timedOut))),
              (DiagnosticFields{{u"domain"_s, tessel::ErrorDomain::network()}, {u"code"_s, u"-1001"_s}}));
    // The code here has a hyphen, while CinderlyError::code() gives invalid_response with an
    // underscore. The reason text is left out.
    EXPECT_EQ(diagnosticFields(CinderlyError::invalidResponse(0, std::nullopt, u"reason"_s)),
              (DiagnosticFields{{u"status"_s, u"0"_s}, {u"requestId"_s, u"none"_s}, {u"code"_s, u"invalid-response"_s}}));
    // These three share one generic code, and the text "x" of the invalid request is not carried
    // along.
    for (const CinderlyError &error : {CinderlyError::notSignedIn(), CinderlyError::cancelled(), CinderlyError::invalidRequest(u"x"_s)})
        EXPECT_EQ(diagnosticFields(error), (DiagnosticFields{{u"code"_s, u"client-error"_s}}));
    EXPECT_EQ(diagnosticFields(tessel::DomainError::fromErrno(2)),
              (DiagnosticFields{{u"domain"_s, tessel::ErrorDomain::posix()}, {u"code"_s, u"2"_s}}));
}

TEST(DiagnosticFields, OfDecodingFailuresNameThePath)
{
    const auto path = [](const QByteArray &json) { return decodeFailureFields(json).at(u"path"_s); };
    // Indexes count from 0, so the bad third element is readings.2.
    EXPECT_EQ(path(R"({"series":{"readings":[1,2,"x"]},"id":"a"})"), u"series.readings.2"_s);
    // A missing member is reported at the object that lacks it. Here id is missing from the root,
    // whose path is empty; in the next case readings is missing from series, so the path is
    // "series".
    EXPECT_EQ(path(R"({"series":{"readings":[]}})"), QString());
    EXPECT_EQ(path(R"({"series":{},"id":"a"})"), u"series"_s);
    // Text that is not JSON has no position to name, yet the path field is still present and
    // empty.
    EXPECT_EQ(path("not json"), QString());
    EXPECT_EQ(decodeFailureFields("not json").at(u"code"_s), u"decode-error"_s);
}

TEST(OutboxStorageIssue, TakesThePlatformFormOfTheError)
{
    const cinderly::api::OutboxStorageIssue issue(u"load"_s, tessel::DomainError(tessel::ErrorDomain::file(), 4));
    EXPECT_EQ(issue, cinderly::api::OutboxStorageIssue(u"load"_s, tessel::ErrorDomain::file(), 4));
}

} // namespace
