/*
 * Writes and reads dates as JSON numbers of milliseconds since 1970, through two small records
 * described for the coder. Visit names its date keys in jsonOptions and keeps its declaration
 * order, while Trip sets no options and comes out sorted. The tests then cover writing in both
 * forms, reading with rounding, and the kind and path of each failure.
 */
#include "DecodeFailure.h"

#include "Platform/Json/Json.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace json = platform::json;
using json::DecodeError;
using json::Form;
using json::MillisecondDate;

namespace fixture {

// Holds one required and one optional date, as the two differ when the key is absent or null: the
// optional one becomes empty, the required one is an error.
struct Visit
{
    QString place;
    MillisecondDate at;
    std::optional<MillisecondDate> leftAt;
    bool operator==(const Visit &) const = default;
};
// The members are listed by hand, so a new field has to be added here too or the description will
// lack it.
BOOST_DESCRIBE_STRUCT(Visit, (), (place, at, leftAt))
constexpr auto jsonOptions(const Visit *)
{
    // The unnamed pointer carries no data and serves only to pick this overload by type. The keys
    // are given as strings, so renaming a member means changing them as well.
    return json::Options{}.keepDeclarationOrder().millisecondsSince1970({"at", "leftAt"});
}

// Its own keys sorted: the order is each record's own choice.
struct Trip
{
    std::vector<Visit> visits;
    QString name;
    bool operator==(const Trip &) const = default;
};
BOOST_DESCRIBE_STRUCT(Trip, (), (visits, name))

} // namespace fixture

namespace {

using fixture::Trip;
using fixture::Visit;

// Taken from numeric_limits because the digits of -2^63 cannot be written as one signed literal:
// the minus sign is applied only after the number, which is by then too large.
constexpr std::int64_t leastMilliseconds = std::numeric_limits<std::int64_t>::min();

TEST(JsonDates, writtenAsWholeMillisecondsInDeclarationOrder)
{
    struct Row
    {
        const char *name;
        Visit visit;
        const char *cinderly;
        const char *tessel;
    };
    // The two forms differ in the slash, which Tessel writes as \/ and Cinderly leaves alone. The
    // last row needs all 19 digits at both ends, so writing cannot go through a double.
    const Row rows[] = {
        {"both dates", {u"a/b"_s, MillisecondDate(1'700'000'000'123ms), MillisecondDate(1'700'000'060'000ms)},
         R"({"place":"a/b","at":1700000000123,"leftAt":1700000060000})",
         R"({"place":"a\/b","at":1700000000123,"leftAt":1700000060000})"},
        {"an empty optional date is left out", {u"x"_s, MillisecondDate(-86'400'001ms), std::nullopt},
         R"({"place":"x","at":-86400001})", R"({"place":"x","at":-86400001})"},
        {"the ends of the range", {u""_s, MillisecondDate(std::chrono::milliseconds(leastMilliseconds)), MillisecondDate::max()},
         R"({"place":"","at":-9223372036854775808,"leftAt":9223372036854775807})",
         R"({"place":"","at":-9223372036854775808,"leftAt":9223372036854775807})"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(json::encode(row.visit, Form::Cinderly), QByteArray(row.cinderly));
        EXPECT_EQ(json::encode(row.visit, Form::Tessel), QByteArray(row.tessel));
    }

    // Both orders meet in one text: Trip puts name before visits, against its declaration, while
    // the visit inside keeps place before at.
    const Trip trip{{Visit{u"p"_s, MillisecondDate(5ms), std::nullopt}}, u"t"_s};
    EXPECT_EQ(json::encode(trip, Form::Cinderly), QByteArray(R"({"name":"t","visits":[{"place":"p","at":5}]})"));
}

TEST(JsonDates, readFromAnyNumberRoundedHalfAwayFromZero)
{
    struct Row
    {
        const char *name;
        const char *text;
        MillisecondDate at;
        std::optional<MillisecondDate> leftAt;
    };
    // Halves move away from zero, so 0.5 gives 1 and -0.5 gives -1, while 2.4 gives 2.
    // 9007199254740993 is 2^53 + 1, which no double holds, and it becomes the even neighbour
    // ending in 992. The least 64-bit number is a power of two, so it survives the double
    // unchanged.
    const Row rows[] = {
        {"whole numbers", R"({"place":"","at":1700000000123,"leftAt":-86400001})", MillisecondDate(1'700'000'000'123ms),
         MillisecondDate(-86'400'001ms)},
        {"keys in any order", R"({"leftAt":2,"at":1,"place":""})", MillisecondDate(1ms), MillisecondDate(2ms)},
        {"half rounds away from zero", R"({"place":"","at":0.5,"leftAt":-0.5})", MillisecondDate(1ms), MillisecondDate(-1ms)},
        {"below half rounds toward zero", R"({"place":"","at":2.4,"leftAt":-2.4})", MillisecondDate(2ms), MillisecondDate(-2ms)},
        {"an exponent", R"({"place":"","at":1.5e3,"leftAt":17e11})", MillisecondDate(1500ms), MillisecondDate(1'700'000'000'000ms)},
        {"an integer past 2^53 reads as a double", R"({"place":"","at":9007199254740993})",
         MillisecondDate(9'007'199'254'740'992ms), std::nullopt},
        {"the least 64-bit number", R"({"place":"","at":-9223372036854775808})",
         MillisecondDate(std::chrono::milliseconds(leastMilliseconds)), std::nullopt},
        {"an optional date of null", R"({"place":"","at":0,"leftAt":null})", MillisecondDate(0ms), std::nullopt},
        {"an optional date absent", R"({"place":"","at":0})", MillisecondDate(0ms), std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Visit visit = json::decode<Visit>(QByteArrayView(row.text));
        EXPECT_EQ(visit.at, row.at);
        EXPECT_EQ(visit.leftAt, row.leftAt);
    }
}

TEST(JsonDates, refusedBeyondTheRangeOrOfAnotherType)
{
    struct Row
    {
        const char *name;
        const char *text;
        DecodeError::Kind kind;
        QString path;
    };
    // 9223372036854775807 has no double of its own and rounds up to 2^63, one past the greatest
    // date, so it is refused like 9.3e18. For the required date, null is a type mismatch and only
    // an absent key counts as missing.
    const Row rows[] = {
        {"beyond the range", R"({"place":"","at":9.3e18})", DecodeError::Kind::DataCorrupted, u"at"_s},
        {"the greatest 64-bit number, 2^63 as a double", R"({"place":"","at":9223372036854775807})",
         DecodeError::Kind::DataCorrupted, u"at"_s},
        {"before the range", R"({"place":"","at":-9.3e18})", DecodeError::Kind::DataCorrupted, u"at"_s},
        {"far beyond, in the optional", R"({"place":"","at":0,"leftAt":1e300})", DecodeError::Kind::DataCorrupted, u"leftAt"_s},
        {"text", R"({"place":"","at":"2023-11-14T22:13:20Z"})", DecodeError::Kind::TypeMismatch, u"at"_s},
        {"a boolean in the optional", R"({"place":"","at":0,"leftAt":true})", DecodeError::Kind::TypeMismatch, u"leftAt"_s},
        {"a required date of null", R"({"place":"","at":null})", DecodeError::Kind::TypeMismatch, u"at"_s},
        {"a required date absent", R"({"place":""})", DecodeError::Kind::MissingKey, u"at"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const DecodeError error = fixture::decodeFailure<Visit>(row.text);
        EXPECT_EQ(error.kind(), row.kind) << error.what();
        EXPECT_EQ(error.path(), row.path);
    }

    // The first visit is valid and the second holds an object for its date, so the path has to
    // carry the zero-based index of the failing element.
    EXPECT_EQ(fixture::decodeFailure<Trip>(R"({"name":"","visits":[{"place":"","at":0},{"place":"","at":{}}]})").path(),
              u"visits[1].at"_s);
}

} // namespace
