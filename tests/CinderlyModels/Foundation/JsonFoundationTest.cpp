/*
 * Checks the base that the records build on: the JSON reader and writer, the millisecond Timestamp
 * and the free-form JSONValue. Numbers get the most attention, at the places where 64-bit integers
 * and doubles part ways: rounding, range limits, saturation and the switch to exponent form. The
 * remaining tests fix the written form, with sorted keys and no whitespace, and the difference
 * between an absent key, a null and a value. A small struct described with Boost.Describe stands
 * in for a record where a real one isn't needed.
 */
#include "CinderlyModels/Foundation/CinderlyJSON.h"
#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Foundation/JSONValue.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/RoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace cinderly::models;
using platform::json::DecodeError;

namespace {

// The fields are declared out of alphabetical order on purpose of the key test: b comes before a,
// so output that starts with "a" must have been sorted.
struct Plain
{
    QString b;
    QString a;
    std::optional<std::int64_t> c;
    bool operator==(const Plain &) const = default;
};
// Boost.Describe supplies the member names and pointers from this list. A field added to the
// struct has to be added here too, or code working from the description won't see it.
BOOST_DESCRIBE_STRUCT(Plain, (), (b, a, c))

TEST(Timestamp, readsIntegersAsTheyAreAndRoundsOtherNumbersHalfAwayFromZero)
{
    struct Case { const char *json; std::int64_t milliseconds; };
    // Halves move away from zero, so 2.5 gives 3 and -1.5 gives -2. The largest 64-bit integer has
    // to come back exactly; going through a double would round it to 2^63, which is already out of
    // range.
    const Case cases[] = {
        {"1700000000123", 1700000000123}, {"-5", -5}, {"1.5", 2}, {"-1.5", -2}, {"2.5", 3}, {"2.4", 2}, {"-0.4", 0},
        {"9223372036854775807", INT64_MAX}, {"1e3", 1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(CinderlyJSON::decode<Timestamp>(QByteArrayView(c.json)).milliseconds, c.milliseconds);
    }
}

TEST(Timestamp, refusesWhatIsNoNumberOrOutsideTheRange)
{
    struct Case { const char *json; DecodeError::Kind kind; };
    // 9223372036854775808 is 2^63, one more than the largest value that fits. A wrong JSON type
    // and a number out of range are told apart by the kind of the error.
    const Case cases[] = {
        {R"("1700000000123")", DecodeError::Kind::TypeMismatch},
        {"null", DecodeError::Kind::TypeMismatch},
        {"true", DecodeError::Kind::TypeMismatch},
        {"9223372036854775808", DecodeError::Kind::DataCorrupted},
        {"1e19", DecodeError::Kind::DataCorrupted},
        {"-9.3e18", DecodeError::Kind::DataCorrupted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        // Caught by hand because the kind of the error matters and not just its type. The
        // ADD_FAILURE is reached when decoding returns without throwing.
        try {
            (void)CinderlyJSON::decode<Timestamp>(QByteArrayView(c.json));
            ADD_FAILURE() << "read";
        } catch (const DecodeError &error) {
            EXPECT_EQ(error.kind(), c.kind);
        }
    }
}

TEST(Timestamp, writesItsIntegerAndComputesWithoutWrapping)
{
    EXPECT_EQ(CinderlyJSON::encode(Timestamp{0}), QByteArray("0"));
    EXPECT_EQ(Timestamp{0}.description(), u"0"_s);
    EXPECT_EQ(Timestamp{-12}.description(), u"-12"_s);
    // Steps are cut toward zero to whole milliseconds: 2999 microseconds add 2, and -2999 take
    // away 2. Rounding down would give 997 in the second case.
    EXPECT_EQ(Timestamp{1000}.advanced(std::chrono::microseconds(2999)).milliseconds, 1002);
    EXPECT_EQ(Timestamp{1000}.advanced(std::chrono::microseconds(-2999)).milliseconds, 998);
    // One hour past a value just below the limit would wrap to a negative time; it stops at
    // INT64_MAX instead.
    EXPECT_EQ(Timestamp{INT64_MAX - 1}.advanced(std::chrono::hours(1)).milliseconds, INT64_MAX);
    EXPECT_EQ(Timestamp{5000}.duration(Timestamp{2000}), std::chrono::milliseconds(3000));
    // INT64_MIN minus 1 can't be represented, so the difference stays at the lower end.
    EXPECT_EQ(Timestamp{INT64_MIN}.duration(Timestamp{1}), std::chrono::milliseconds(INT64_MIN));
    // Converting from a date rounds, unlike advanced: 1500 microseconds become 2 milliseconds, not
    // 1.
    EXPECT_EQ(Timestamp::fromDate(std::chrono::system_clock::time_point(std::chrono::microseconds(1500))).milliseconds, 2);
    EXPECT_EQ(Timestamp{1234}.date().time_since_epoch(), std::chrono::milliseconds(1234));
    // A service may send any 64-bit count; as a date it stops at the reach of a date, so that
    // arithmetic on it cannot overflow.
    EXPECT_EQ(Timestamp{INT64_MAX}.date().time_since_epoch(), std::chrono::milliseconds(dateReachMilliseconds));
    EXPECT_EQ(Timestamp{INT64_MIN}.date().time_since_epoch(), std::chrono::milliseconds(-dateReachMilliseconds));
    // The limit itself is still within reach and passes through unchanged.
    EXPECT_EQ(Timestamp{-dateReachMilliseconds}.date().time_since_epoch(), std::chrono::milliseconds(-dateReachMilliseconds));
    EXPECT_EQ(wholeMilliseconds(std::chrono::microseconds(-2999)), -2);
    // Coarse durations near their own limit stop at the ends of the millisecond range.
    EXPECT_EQ(wholeMilliseconds(std::chrono::seconds(INT64_MAX / 10)), INT64_MAX);
    // About -9.2e15 hours times 3,600,000 is far below the 64-bit range, so the result is the
    // lower end of it.
    EXPECT_EQ(wholeMilliseconds(std::chrono::hours(INT64_MIN / 1000)), INT64_MIN);
    EXPECT_EQ(wholeMilliseconds(std::chrono::duration<double>(1e300)), INT64_MAX);
    // -2.9999 seconds are -2999.9 milliseconds, cut toward zero to -2999.
    EXPECT_EQ(wholeMilliseconds(std::chrono::duration<double>(-2.9999)), -2999);
    // Two limits meet here: the seconds already saturate when turned into milliseconds, and adding
    // that result to -5 must not wrap.
    EXPECT_EQ(Timestamp{-5}.advanced(std::chrono::seconds(INT64_MIN / 10)).milliseconds, INT64_MIN);
    EXPECT_DOUBLE_EQ(secondsValue(std::chrono::milliseconds(1500)), 1.5);
}

TEST(JSONValue, readsEachKindAsItself)
{
    EXPECT_EQ(CinderlyJSON::decode<JSONValue>("true").kind(), JSONValue::Kind::Bool);
    EXPECT_EQ(CinderlyJSON::decode<JSONValue>("1"), JSONValue(1.0));
    EXPECT_EQ(CinderlyJSON::decode<JSONValue>(R"("1")"), JSONValue(u"1"_s));
    EXPECT_EQ(CinderlyJSON::decode<JSONValue>("[]"), JSONValue(JSONValue::Array{}));
    EXPECT_EQ(CinderlyJSON::decode<JSONValue>("{}"), JSONValue(JSONValue::Object{}));
    EXPECT_TRUE(CinderlyJSON::decode<JSONValue>("null").isNull());
    // A null inside free-form data is a value of its own and is written back, unlike the null of a
    // plain optional field.
    const JSONValue nested = CinderlyJSON::decode<JSONValue>(R"({"a":[1,{"b":null}],"c":"x/y"})");
    EXPECT_EQ(CinderlyJSON::encode(nested), QByteArray(R"({"a":[1,{"b":null}],"c":"x/y"})"));
}

TEST(JSONValue, writesIntegralNumbersBelowNineQuadrillionAsIntegers)
{
    // Whole numbers are written as integers below 9e15 in size; at 9e15 itself the exponent form
    // begins, on both sides of zero. Negative zero loses its sign.
    const std::pair<double, const char *> cases[] = {
        {3.0, "3"}, {3.5, "3.5"}, {-0.0, "0"}, {8999999999999999.0, "8999999999999999"}, {9e15, "9e+15"},
        {-9e15, "-9e+15"}, {1e300, "1e+300"},
    };
    for (const auto &[number, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CinderlyJSON::encode(JSONValue(number)), QByteArray(text));
    }
    // JSON has no form for NaN, so encoding throws, even when the value sits inside an array.
    const JSONValue::Array withNaN{JSONValue(1.0), JSONValue(std::nan(""))};
    EXPECT_THROW((void)CinderlyJSON::encode(JSONValue(withNaN)), platform::json::EncodeError);
}

// Free-form data holds whatever number a service sends, and reads back what it writes.
TEST(JSONValue, readsAndWritesNumbersBeyondTheIntegerRange)
{
    // 18446744073709551616 is 2^64 and fits no 64-bit integer, signed or unsigned, so both numbers
    // have to be read as doubles.
    const JSONValue data = CinderlyJSON::decode<JSONValue>(R"({"counter":18446744073709551616,"low":-99999999999999999999})");
    EXPECT_EQ(data[u"counter"_s], JSONValue(18446744073709551616.0));
    EXPECT_EQ(data[u"low"_s], JSONValue(-1e20));
    EXPECT_EQ(CinderlyJSON::decode<JSONValue>(CinderlyJSON::encode(data)), data);
    for (const double number : {18446744073709551616.0, -9223372036854775808.0, 1e19, 3.4e38}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(CinderlyJSON::decode<JSONValue>(CinderlyJSON::encode(JSONValue(number))), JSONValue(number));
    }
}

TEST(JSONValue, accessorsAnswerOnlyForTheirKind)
{
    // Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Numbers too large for the
    // integer type, and values of another kind, give no value; neither text nor true is converted.
    EXPECT_EQ(JSONValue(2.9).intValue(), 2);
    EXPECT_EQ(JSONValue(-2.9).intValue(), -2);
    EXPECT_EQ(JSONValue(1e30).intValue(), std::nullopt);
    EXPECT_EQ(JSONValue(u"1"_s).intValue(), std::nullopt);
    EXPECT_EQ(JSONValue(true).numberValue(), std::nullopt);
    const JSONValue object = CinderlyJSON::decode<JSONValue>(R"({"a":1})");
    EXPECT_EQ(object[u"a"_s], JSONValue(1.0));
    EXPECT_EQ(object[u"b"_s], std::nullopt);
    // A key looked up on an array finds nothing; the objects inside it are not searched.
    EXPECT_EQ(CinderlyJSON::decode<JSONValue>(R"([{"a":1}])")[u"a"_s], std::nullopt);
}

TEST(JSONValue, equalityAndHashFollowValuesNotText)
{
    const JSONValue first = CinderlyJSON::decode<JSONValue>(R"({"a":1,"b":[true,"x"]})");
    const JSONValue second = CinderlyJSON::decode<JSONValue>(R"({"b":[true,"x"],"a":1.0})");
    EXPECT_EQ(first, second);
    EXPECT_EQ(qHash(first), qHash(second));
    EXPECT_NE(first, CinderlyJSON::decode<JSONValue>(R"({"a":1,"b":[true,"y"]})"));
    EXPECT_EQ(JSONValue(0.0), JSONValue(-0.0));
    // The two zeros compare equal although their bits differ, so a hash over the raw bits would
    // break the rule that equal values hash alike.
    EXPECT_EQ(qHash(JSONValue(0.0)), qHash(JSONValue(-0.0)));
    // NaN keeps its floating-point meaning and does not equal itself.
    EXPECT_NE(JSONValue(std::nan("")), JSONValue(std::nan("")));
    EXPECT_NE(JSONValue(1.0), JSONValue(true));
    EXPECT_NE(JSONValue(1.0), JSONValue(u"1"_s));
}

TEST(CinderlyJSON, writesKeysSortedWithoutWhitespaceAndSlashesBare)
{
    // c is unset, so its key is missing from the output. The slash is written as it is, without a
    // backslash.
    EXPECT_EQ(CinderlyJSON::encode(Plain{u"1"_s, u"x/y"_s, {}}), QByteArray(R"({"a":"x/y","b":"1"})"));
    // A plain optional read from null is absent, and writing it back leaves the key out.
    EXPECT_EQ(CinderlyJSON::encode(CinderlyJSON::decode<Plain>(R"({"a":"","b":"","c":null})")), QByteArray(R"({"a":"","b":""})"));
}

TEST(CinderlyJSON, patchFieldsTellAbsentNullAndValueApart)
{
    // rating keeps null apart from absent, so a null read is also written. Its fraction is
    // refused, whereas a Timestamp would round one.
    roundtrip::check<UpdateCookRequest>({
        {"absent", "{}", "{}"},
        {"null", R"({"rating":null})", R"({"rating":null})"},
        {"value", R"({"rating":4,"title":"Brisket"})", R"({"rating":4,"title":"Brisket"})"},
        {"wrong type", R"({"rating":"4"})", nullptr, "rating"},
        {"fraction", R"({"rating":4.5})", nullptr, "rating"},
    });
    // An update that sends null for the rating must not compare equal to one that leaves it alone.
    EXPECT_NE(CinderlyJSON::decode<UpdateCookRequest>(R"({"rating":null})"), UpdateCookRequest{});
}

} // namespace
