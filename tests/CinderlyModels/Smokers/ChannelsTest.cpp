/*
 * Checks the naming of food channels in both directions: Channels::food writes a number behind a
 * fixed prefix and Channels::foodIndex reads it back. Reading accepts more spellings than writing
 * produces, so only the way from number to name and back is exact.
 */
#include "CinderlyModels/Smokers/Channels.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

TEST(Channels, foodIndexReadsOnlyAFoodPrefixFollowedByADecimalNumber)
{
    struct Row
    {
        const char16_t *channel;
        std::optional<std::int64_t> index;
    };
    // One sign and leading zeroes are accepted, so "food-007" gives 7, though food(7) would be
    // expected to spell it without zeroes. Spaces, a second sign and digits outside ASCII are
    // refused. The last row is one above the int64 maximum and gives nothing instead of a clamped
    // number.
    const Row rows[] = {
        {u"food-1", 1},
        {u"food-12", 12},
        {u"food-0", 0},
        {u"food-007", 7},
        {u"food-+2", 2},
        {u"food--3", -3},
        {u"food-9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {u"food-", std::nullopt},
        {u"food-1a", std::nullopt},
        {u"food- 1", std::nullopt},
        {u"food-1 ", std::nullopt},
        {u"food-+", std::nullopt},
        {u"food--", std::nullopt},
        {u"food-+-3", std::nullopt},
        {u"food-١", std::nullopt},
        {u"Food-1", std::nullopt},
        {u"pit", std::nullopt},
        {u"food-9223372036854775808", std::nullopt},
    };
    for (const Row &row : rows)
        EXPECT_EQ(Channels::foodIndex(QStringView(row.channel)), row.index) << QString::fromUtf16(row.channel).toStdString();
}

TEST(Channels, foodNamesAProbeAndFoodIndexReadsItBack)
{
    EXPECT_EQ(Channels::pit, u"pit");
    EXPECT_EQ(Channels::food(3), u"food-3"_s);
    EXPECT_EQ(Channels::food(-1), u"food--1"_s);
    // The smallest int64 has no positive counterpart, so a reader that parses the digits first and
    // negates afterwards would overflow on it.
    for (const std::int64_t n : {std::int64_t(0), std::int64_t(1), std::int64_t(-42), std::numeric_limits<std::int64_t>::min(),
                                 std::numeric_limits<std::int64_t>::max()})
        EXPECT_EQ(Channels::foodIndex(Channels::food(n)), n);
}

} // namespace
