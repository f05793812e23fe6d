#include "DecodeFailure.h"

#include "Platform/Json/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;
namespace json = platform::json;
using json::DecodeError;
using json::Form;

namespace fixture {

struct Counter
{
    QString id;
    std::int64_t count = 0;
    std::optional<double> ratio;
    bool operator==(const Counter &) const = default;
};
BOOST_DESCRIBE_STRUCT(Counter, (), (id, count, ratio))

} // namespace fixture

namespace {

using fixture::Counter;

std::string written(double value)
{
    json::Writer writer(Form::Cinderly);
    writer.writeDouble(value);
    return writer.buffer();
}

double readBack(const std::string &text)
{
    return json::decode<double>(QByteArrayView(text.data(), qsizetype(text.size())));
}

// Every finite double is written as a text that reads back to the same bits, -0 included.
TEST(JsonNumbers, everyWrittenDoubleReadsBackExactly)
{
    constexpr double twoTo63 = 9223372036854775808.0;
    std::vector<double> values = {
        0.0, -0.0, 1.0, -1.0, 0.1, 1e-7, 123456.789,
        9007199254740992.0, 9007199254740994.0, 9e15, 1e17,
        twoTo63, -twoTo63, std::nextafter(twoTo63, 0.0), std::nextafter(-twoTo63, 0.0), -std::nextafter(twoTo63, 1e300),
        18446744073709551616.0, std::nextafter(18446744073709551616.0, 0.0), 1e19, 1e20, 1.5e300,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
        std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
    };
    // Random bit patterns reach every exponent, mantissas with and without short decimal forms.
    std::mt19937_64 random(27);
    while (values.size() < 20'000) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value))
            values.push_back(value);
    }
    for (const double value : values) {
        const std::string text = written(value);
        try {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(readBack(text)), std::bit_cast<std::uint64_t>(value)) << text;
        } catch (const DecodeError &error) {
            ADD_FAILURE() << text << " did not read back: " << error.what();
        }
    }
}

TEST(JsonNumbers, doublesBeyondTheIntegerRangeAreWrittenWithAnExponent)
{
    EXPECT_EQ(written(18446744073709551616.0), "1.8446744073709552e+19");
    EXPECT_EQ(written(9223372036854775808.0), "9.223372036854776e+18");
    EXPECT_EQ(written(-9223372036854775808.0), "-9223372036854775808");
    EXPECT_EQ(written(9007199254740992.0), "9007199254740992");
    EXPECT_EQ(written(-0.0), "-0.0");
}

// A number past every 64-bit integer reads as a double wherever a double or any value may stand;
// only an integer field refuses it, and says where.
TEST(JsonNumbers, integersBeyondSixtyFourBitsReadAsDoublesOutsideIntegerFields)
{
    EXPECT_EQ(json::decode<double>("18446744073709551616"), 18446744073709551616.0);
    EXPECT_EQ(json::decode<double>("-9223372036854775809"), -9223372036854775808.0);
    EXPECT_EQ(json::decode<double>("123456789012345678901234567890"), 1.2345678901234568e29);
    EXPECT_EQ(json::decode<std::vector<double>>("[1,18446744073709551616,2]"), (std::vector<double>{1, 18446744073709551616.0, 2}));

    const Counter skipped = json::decode<Counter>(
        R"({"total":18446744073709551616,"id":"c","nested":[{"x":-99999999999999999999}],"count":3,"ratio":1e30})");
    EXPECT_EQ(skipped, (Counter{u"c"_s, 3, 1e30}));

    // In place, as received bytes are parsed, and with a text that ends mid-number behind it.
    QByteArray received;
    received.reserve(256);
    received.append(R"({"id":"c","count":1,"ratio":100000000000000000000})");
    EXPECT_EQ(json::decode<Counter>(received).ratio, 1e20);

    for (const char *text : {R"({"id":"c","count":18446744073709551616})", R"({"id":"c","count":-9223372036854775809})",
                             R"({"id":"c","count":100000000000000000000000})"}) {
        SCOPED_TRACE(text);
        const DecodeError error = fixture::decodeFailure<Counter>(text);
        EXPECT_EQ(error.kind(), DecodeError::Kind::DataCorrupted);
        EXPECT_EQ(error.path(), u"count"_s);
    }
}

// A number past the range of a double fails the field that reads it, never the document: under a
// key nobody reads it is passed over like any other value.
TEST(JsonNumbers, numbersPastTheRangeOfADoubleFailOnlyTheFieldThatReadsThem)
{
    const std::string huge = "1" + std::string(400, '0');
    const std::string skipped = R"({"big":1e400,"id":"c","other":[-1E+400,{"x":)" + huge + R"(}],"total":18446744073709551616,"count":40e-1,"ratio":2.5})";
    EXPECT_EQ(json::decode<Counter>(QByteArrayView(skipped.data(), qsizetype(skipped.size()))), (Counter{u"c"_s, 4, 2.5}));

    struct Case
    {
        const char *json;
        QString path;
    };
    const Case cases[] = {
        {R"({"id":"c","count":1,"ratio":1e400})", u"ratio"_s},
        {R"({"id":"c","count":1,"ratio":-1.5e309})", u"ratio"_s},
        {R"({"id":"c","count":1e400})", u"count"_s},
        {R"({"big":1e400,"id":"c","count":1e-400})", u"count"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const DecodeError error = fixture::decodeFailure<Counter>(c.json);
        EXPECT_EQ(error.kind(), DecodeError::Kind::DataCorrupted);
        EXPECT_EQ(error.path(), c.path);
    }
    EXPECT_EQ(fixture::decodeFailure<std::vector<double>>("[1,1e400]").path(), u"[1]"_s);
    // Small numbers were always read, as 0, and malformed ones stay refused.
    EXPECT_EQ(json::decode<double>("1e-400"), 0.0);
    for (const char *text : {"[01e400]", "[1e400, 01]", "[-e400]", "[1.e400]"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(fixture::decodeFailure<std::vector<double>>(text).kind(), DecodeError::Kind::Syntax);
    }
}

TEST(JsonNumbers, malformedNumbersStayMalformedAmongLargeOnes)
{
    const char *texts[] = {
        "[18446744073709551616, 01]",
        "[18446744073709551616, 1.]",
        "[18446744073709551616, -]",
        "[018446744073709551616]",
        "[18446744073709551616, 1e400]",
        "[18446744073709551616,]",
        "[\"18446744073709551616\" 1]",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)json::decode<std::vector<double>>(QByteArrayView(text)), DecodeError);
    }
    // Digits inside strings are text, never numbers, and escapes decide where a string ends.
    EXPECT_EQ(json::decode<std::vector<QString>>(R"(["18446744073709551616", "\"99999999999999999999"])"),
              (std::vector<QString>{u"18446744073709551616"_s, u"\"99999999999999999999"_s}));
    EXPECT_EQ(json::decode<Counter>(R"({"id":"\\","count":1,"ratio":18446744073709551616})").ratio, 18446744073709551616.0);
    EXPECT_EQ(json::decode<Counter>(R"({"id":"a\\\"1.5\\","count":2.0})").count, 2);
}

// An integer field decides by the number's text: a fraction too small for a double to keep is
// still a fraction, and an integral text at the edge of the range is still in it.
TEST(JsonNumbers, integerFieldsJudgeTheTextNotItsNearestDouble)
{
    struct Case { const char *json; std::optional<std::int64_t> value; };
    const Case cases[] = {
        {"1.0000000000000000001", {}},
        {"1e-400", {}},
        {"-1e-400", {}},
        {"0.5e1", 5},
        {"100e-2", 1},
        {"1.50e1", 15},
        {"0e-400", 0},
        {"-0.0", 0},
        {"0.000e999999999999999999999", 0},
        {"9223372036854775807.0", INT64_MAX},
        {"922337203685477580.7e1", INT64_MAX},
        {"-9223372036854775808.000", INT64_MIN},
        {"9223372036854775808.0", {}},
        {"-9223372036854775809e0", {}},
        {"1e19", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        try {
            const std::int64_t value = json::decode<std::int64_t>(QByteArrayView(c.json));
            EXPECT_EQ(std::optional<std::int64_t>(value), c.value);
        } catch (const DecodeError &error) {
            EXPECT_EQ(c.value, std::nullopt) << error.what();
            EXPECT_EQ(error.kind(), DecodeError::Kind::DataCorrupted);
        }
    }
    EXPECT_EQ(json::decode<std::uint64_t>("18446744073709551615.0"), UINT64_MAX);
    EXPECT_EQ(json::decode<std::uint64_t>("1e19"), 10'000'000'000'000'000'000u);
    EXPECT_EQ(json::decode<std::uint64_t>("-0e5"), 0u);
    EXPECT_THROW((void)json::decode<std::uint64_t>("-1e0"), DecodeError);
    EXPECT_THROW((void)json::decode<std::uint64_t>("18446744073709551616.0"), DecodeError);
    // The text is found among many numbers, strings with digits and nested values.
    EXPECT_EQ(json::decode<std::vector<std::int64_t>>(R"([1, 2.0, 3e0])"), (std::vector<std::int64_t>{1, 2, 3}));
    const Counter counter = json::decode<Counter>(R"({"a":[1.5,"2.5",{"b":-3e-1}],"id":"7.25","ratio":0.1,"count":40e-1})");
    EXPECT_EQ(counter.count, 4);
    EXPECT_EQ(fixture::decodeFailure<Counter>(R"({"a":[1.5,"2.5",{"b":-3e-1}],"id":"7","ratio":0.1,"count":4.0000000000000000001})")
                  .path(),
              u"count"_s);
}

} // namespace
