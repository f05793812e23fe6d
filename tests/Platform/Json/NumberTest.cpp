#include "Platform/Json/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace json = platform::json;
using json::DecodeError;
using json::Form;

namespace {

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
    EXPECT_EQ(written(-9223372036854775808.0), "-9.223372036854776e+18");
    EXPECT_EQ(written(9007199254740992.0), "9007199254740992");
    EXPECT_EQ(written(-0.0), "-0.0");
}

} // namespace
