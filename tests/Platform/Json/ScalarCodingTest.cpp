/*
 * Checks how single values, lists and maps are read from JSON and written in both forms, with most
 * cases held in small tables. A text that must be refused goes through failureOf, which turns the
 * thrown error into a comparable kind, or through decodeFailure where the path matters too. The
 * kinds split the failures: Syntax for text that is not JSON, TypeMismatch for the wrong JSON
 * type, and DataCorrupted for the right type with a value that does not fit.
 */
#include "DecodeFailure.h"
#include "FixtureUnit.h"

#include "Platform/Json/Json.h"

#include <gtest/gtest.h>

#include <QtCore/qmap.h>

#include <cstdint>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
namespace json = platform::json;
using json::DecodeError;
using json::Form;

namespace fixture {

enum class State { pending, timedOut, unrecognized };
constexpr auto jsonRawValues(State)
{
    using enum State;
    // The first argument is the fallback for strings outside the table. It also has an entry of
    // its own, which gives it a text when written.
    return json::lenientRawValues<State>(unrecognized, {{pending, "pending"}, {timedOut, "timed-out"}, {unrecognized, "unrecognized"}});
}

} // namespace fixture

namespace {

// Success is returned as nullopt and does not fail the test by itself; the caller's comparison
// with a kind does that. Exceptions of other types pass through to the test framework.
template<class T>
std::optional<DecodeError::Kind> failureOf(const char *text)
{
    try {
        (void)json::decode<T>(QByteArrayView(text));
        return std::nullopt;
    } catch (const DecodeError &error) {
        return error.kind();
    }
}

constexpr auto TypeMismatch = DecodeError::Kind::TypeMismatch;
constexpr auto DataCorrupted = DecodeError::Kind::DataCorrupted;
constexpr auto Syntax = DecodeError::Kind::Syntax;

TEST(JsonScalars, integersAreReadOnlyFromIntegralNumbersInRange)
{
    struct Case { const char *name; const char *json; std::optional<std::int64_t> value; std::optional<DecodeError::Kind> failure; };
    // Each row fills either value or failure. What counts is the number, not its spelling: 4.0 and
    // 4e2 are integers, 1.5 is not. The text 9223372036854775808 is one past INT64_MAX, and 1e400
    // is still valid JSON, so neither is a syntax error.
    const Case cases[] = {
        {"integer", "42", 42, {}},
        {"negative", "-7", -7, {}},
        {"integral double", "4.0", 4, {}},
        {"exponent", "4e2", 400, {}},
        {"int64 maximum", "9223372036854775807", INT64_MAX, {}},
        {"int64 minimum", "-9223372036854775808", INT64_MIN, {}},
        {"fraction", "1.5", {}, DataCorrupted},
        {"just past int64", "9223372036854775808", {}, DataCorrupted},
        {"huge double", "1e300", {}, DataCorrupted},
        {"string of digits", "\"42\"", {}, TypeMismatch},
        {"boolean", "true", {}, TypeMismatch},
        {"null", "null", {}, TypeMismatch},
        {"beyond any double", "1e400", {}, DataCorrupted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.value)
            EXPECT_EQ(json::decode<std::int64_t>(QByteArrayView(c.json)), *c.value);
        else
            EXPECT_EQ(failureOf<std::int64_t>(c.json), c.failure);
    }
}

TEST(JsonScalars, narrowerIntegersRefuseWhatTheyCannotHold)
{
    EXPECT_EQ(json::decode<int>("2147483647"), 2147483647);
    EXPECT_EQ(failureOf<int>("2147483648"), DataCorrupted);
    // A negative number has the right JSON type, so the refusal is about its range and not a type
    // mismatch.
    EXPECT_EQ(failureOf<std::uint32_t>("-1"), DataCorrupted);
    // This value lies above INT64_MAX, so an unsigned field cannot be read by way of a signed
    // 64-bit integer.
    EXPECT_EQ(json::decode<std::uint64_t>("18446744073709551615"), UINT64_MAX);
}

TEST(JsonScalars, doublesReadAnyNumberAndNothingElse)
{
    EXPECT_EQ(json::decode<double>("5"), 5.0);
    EXPECT_EQ(json::decode<double>("-0.25"), -0.25);
    // A double cannot hold this integer exactly. The text and the C++ literal must both round to
    // the same neighbour, 18446744073709551616.
    EXPECT_EQ(json::decode<double>("18446744073709551615"), 18446744073709551615.0);
    EXPECT_EQ(failureOf<double>("\"5\""), TypeMismatch);
    // JSON has no such literals, so the parser refuses the text before the requested type matters.
    EXPECT_EQ(failureOf<double>("NaN"), Syntax);
    EXPECT_EQ(failureOf<double>("Infinity"), Syntax);
}

TEST(JsonScalars, stringsAreReadAsUtf8AndWrittenBack)
{
    const QString text = json::decode<QString>(R"("x/y \u00b0F \ud83d\udd25 \"q\"")");
    EXPECT_EQ(text, u"x/y °F 🔥 \"q\""_s);
    EXPECT_EQ(json::encode(text, Form::Cinderly), QByteArray("\"x/y \xc2\xb0" "F \xf0\x9f\x94\xa5 \\\"q\\\"\""));
    EXPECT_EQ(failureOf<QString>("1"), TypeMismatch);
}

TEST(JsonScalars, bytesArePaddedStandardBase64)
{
    // Chosen to produce both special characters: split into groups of six bits the bytes give 62,
    // 63, 60 and 1, which is "+/8B".
    const QByteArray bytes("\xfb\xff\x01", 3);
    EXPECT_EQ(json::encode(bytes, Form::Tessel), QByteArray(R"("+\/8B")"));
    EXPECT_EQ(json::encode(bytes, Form::Cinderly), QByteArray(R"("+/8B")"));
    EXPECT_EQ(json::encode(QByteArray("ab"), Form::Tessel), QByteArray(R"("YWI=")"));
    EXPECT_EQ(json::decode<QByteArray>(R"("+\/8B")"), bytes);
    EXPECT_EQ(json::decode<QByteArray>(R"("QQ==")"), QByteArray("A"));
    EXPECT_EQ(json::decode<QByteArray>(R"("")"), QByteArray());
    // Covers foreign characters, missing, short and surplus padding, data after the padding, white
    // space at either end and the URL-safe alphabet. In the raw literal \n is a JSON escape, so
    // the decoder sees a real line break.
    const char *refused[] = {
        R"("not base64!")", R"("QQ")", R"("QQ=")", R"("Q")", R"("QUI")", R"("Q===")", R"("QQ==QQ==")", R"(" QQ==")",
        R"("QQ==\n")", R"("-_8B")",
    };
    for (const char *text : refused) {
        SCOPED_TRACE(text);
        EXPECT_EQ(failureOf<QByteArray>(text), DataCorrupted);
    }
}

TEST(JsonScalars, strictEnumsReadOnlyTheirRawValues)
{
    using fixture::Unit;
    EXPECT_EQ(json::decode<Unit>(R"("C")"), Unit::celsius);
    EXPECT_EQ(json::encode(Unit::fahrenheit, Form::Cinderly), QByteArray(R"("F")"));
    for (const char *text : {R"("f")", R"("°C")", R"(" F")", R"("")", R"("unrecognized")"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(failureOf<Unit>(text), DataCorrupted);
    }
    EXPECT_EQ(failureOf<Unit>("1"), TypeMismatch);
    // The cast is well defined for a scoped enumeration, but 7 has no text in the table, so
    // encoding has to throw.
    EXPECT_THROW(json::encode(static_cast<Unit>(7), Form::Cinderly), json::EncodeError) << "a value outside the table";
}

TEST(JsonScalars, lenientEnumsReadUnknownStringsAsTheirFallback)
{
    using fixture::State;
    struct Case { const char *json; State state; };
    // Matching is exact in case, spacing and punctuation; a near miss such as "timed_out" gets the
    // fallback, not the closest entry.
    const Case cases[] = {
        {R"("timed-out")", State::timedOut},
        {R"("timed_out")", State::unrecognized},
        {R"("timedOut")", State::unrecognized},
        {R"("Pending")", State::unrecognized},
        {R"(" pending")", State::unrecognized},
        {R"("")", State::unrecognized},
        {R"("unrecognized")", State::unrecognized},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(json::decode<State>(QByteArrayView(c.json)), c.state);
    }
    // The unknown text itself is lost: it comes back out as the fallback's own entry.
    EXPECT_EQ(json::encode(json::decode<State>(R"("smouldering")"), Form::Cinderly), QByteArray(R"("unrecognized")"));
    // The fallback covers unknown strings; another JSON type, null included, is still refused.
    EXPECT_EQ(failureOf<State>("3"), TypeMismatch);
    EXPECT_EQ(failureOf<State>("null"), TypeMismatch);
}

TEST(JsonScalars, rawValueTablesListCasesAndMatchExactly)
{
    using fixture::State;
    EXPECT_EQ(json::rawValue(State::timedOut), u"timed-out"_s);
    EXPECT_EQ(json::fromRawValue<State>(u"timed-out"), State::timedOut);
    EXPECT_EQ(json::fromRawValue<State>(u"Timed-out"), std::nullopt);
    // Being constexpr, this also requires the table to be usable at compile time. The cases follow
    // table order and include the fallback.
    constexpr auto cases = json::allCases<State>();
    EXPECT_EQ(std::vector<State>(cases.begin(), cases.end()),
              (std::vector<State>{State::pending, State::timedOut, State::unrecognized}));
}

TEST(JsonScalars, nullableReadsNullAsNullAndAnythingElseAsItsValue)
{
    using Rating = json::Nullable<std::int64_t>;
    EXPECT_TRUE(json::decode<Rating>("null").isNull());
    EXPECT_EQ(json::decode<Rating>("4"), Rating(4));
    // A value of the wrong type is an error and is not quietly turned into null.
    EXPECT_EQ(failureOf<Rating>(R"("4")"), TypeMismatch);
    EXPECT_EQ(json::encode(Rating(json::null), Form::Cinderly), QByteArray("null"));
    EXPECT_EQ(json::encode(Rating(4), Form::Cinderly), QByteArray("4"));
    EXPECT_EQ(Rating::fromOptional(std::nullopt), Rating(json::null));
    EXPECT_EQ(Rating(4).optionalValue(), std::optional<std::int64_t>(4));
    // Guards against a hash that treats null as a zero value.
    EXPECT_NE(qHash(Rating(json::null)), qHash(Rating(0)));
}

TEST(JsonScalars, listsKeepOrderAndNameTheFailingElement)
{
    EXPECT_EQ(json::decode<std::vector<std::optional<double>>>("[1, null, 2.5]"),
              (std::vector<std::optional<double>>{1.0, std::nullopt, 2.5}));
    // In a list an empty optional is written as null, where a record would leave the key out;
    // omitting it would shift the later elements.
    EXPECT_EQ(json::encode(std::vector<std::optional<double>>{1.0, std::nullopt}, Form::Cinderly), QByteArray("[1,null]"));
    // Indexes count from zero and are joined for nested lists, so the second element of the second
    // list is [1][1].
    const DecodeError error = fixture::decodeFailure<QList<QList<int>>>(R"([[1], [2, "3"]])");
    EXPECT_EQ(error.path(), u"[1][1]"_s);
    EXPECT_EQ(error.kind(), TypeMismatch);
}

TEST(JsonScalars, mapsAreWrittenInKeyOrder)
{
    // The input is out of order on purpose; "a/b" sorts between "a" and "b" because it extends
    // "a".
    const auto map = json::decode<QMap<QString, int>>(R"({"b": 2, "a": 1, "a/b": 3})");
    EXPECT_EQ(map.size(), 3);
    EXPECT_EQ(json::encode(map, Form::Cinderly), QByteArray(R"({"a":1,"a/b":3,"b":2})"));
    EXPECT_EQ(json::encode(map, Form::Tessel), QByteArray(R"({"a":1,"a\/b":3,"b":2})"));
}

TEST(JsonScalars, malformedTextIsASyntaxError)
{
    // Several of these texts would not fit a list of integers even if they were well formed, yet
    // the malformed text is what must be reported. "1 2" holds a complete value followed by more,
    // and \x is no JSON escape.
    for (const char *text : {"", "{", "[1,]", "{\"a\" 1}", "1 2", "\"\\x\""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(failureOf<std::vector<int>>(text), Syntax);
    }
}

} // namespace
