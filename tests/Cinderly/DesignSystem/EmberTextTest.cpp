// The text rules behind the Ember pieces: durations, the legend swatch's dashes, numerals.

#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/DesignSystem/EmberText.h"
#include "Cinderly/DesignSystem/TypeScale.h"

#include <gtest/gtest.h>

#include <limits>

namespace cinderly {
namespace {

// Durations are cut down to whole minutes, never rounded up: 3599.9 s is 59.998 minutes and reads
// "59 min", and 5999 s is 99 whole minutes, so "1 h 39". Negative, infinite and NaN input all read
// "0 min".
TEST(ShortDurationText, ReadsMinutesThenHoursWithTwoDigitMinutes)
{
    struct Row
    {
        double seconds;
        const char *text;
    };
    const Row rows[] = {
        {0, "0 min"},          {59, "0 min"},     {-60, "0 min"},     {2700, "45 min"},
        {3599.9, "59 min"},    {7200, "2 h"},     {7500, "2 h 05"},   {5999, "1 h 39"},
        {std::numeric_limits<double>::infinity(), "0 min"}, {std::numeric_limits<double>::quiet_NaN(), "0 min"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(shortDurationText(row.seconds), QString::fromUtf8(row.text)) << row.seconds;
}

// A part that is zero is left out once there is an hour, so 3600 s is "1 hour", and each part
// takes its own singular: 3660 s is "1 hour 1 minute".
TEST(SpokenDuration, NamesHoursAndMinutesInWords)
{
    struct Row
    {
        double seconds;
        const char *text;
    };
    const Row rows[] = {
        {0, "0 minutes"},  {59, "0 minutes"},          {60, "1 minute"},       {300, "5 minutes"},
        {3600, "1 hour"},  {3660, "1 hour 1 minute"},  {7200, "2 hours"},      {7500, "2 hours 5 minutes"},
        {-120, "0 minutes"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(spokenDuration(row.seconds), QString::fromUtf8(row.text)) << row.seconds;
}

TEST(EmberDuration, ShowsHoursOnlyFromOneAndMinutesUnlessAWholeHour)
{
    struct Row
    {
        double seconds;
        long long hours;
        long long minutes;
        bool showsHours;
        bool showsMinutes;
    };
    // At least one part shows in each row: minutes stay for a zero duration, and give way for a
    // whole hour such as 3600 s. A negative duration counts as zero.
    const Row rows[] = {
        {0, 0, 0, false, true},     {59, 0, 0, false, true},   {-300, 0, 0, false, true},
        {3600, 1, 0, true, false},  {3660, 1, 1, true, true},  {5999, 1, 39, true, true},
    };
    for (const Row &row : rows) {
        // The numeral size of 20 has no bearing on the four fields checked here; the next test
        // covers what depends on it.
        const EmberDurationParts parts = emberDurationParts(row.seconds, 20);
        EXPECT_EQ(parts.hours, row.hours) << row.seconds;
        EXPECT_EQ(parts.minutes, row.minutes) << row.seconds;
        EXPECT_EQ(parts.showsHours, row.showsHours) << row.seconds;
        EXPECT_EQ(parts.showsMinutes, row.showsMinutes) << row.seconds;
    }
}

// The unit is half the numeral at 50 (25) but two fifths of it at 60 (24), so a larger numeral can
// have a smaller unit. The spacing halves from 3 to 1.5 between the same two sizes.
TEST(EmberDuration, LargeNumeralsTakeSmallerUnitsAndTighterSpacing)
{
    const EmberDurationParts at50 = emberDurationParts(60, 50);
    EXPECT_DOUBLE_EQ(at50.unitSize, 25);
    EXPECT_DOUBLE_EQ(at50.spacing, 3);
    const EmberDurationParts at60 = emberDurationParts(60, 60);
    EXPECT_DOUBLE_EQ(at60.unitSize, 24);
    EXPECT_DOUBLE_EQ(at60.spacing, 1.5);
    EXPECT_DOUBLE_EQ(at60.hoursPadding, 2.4);
}

// A dash starts every 7 units, 4 drawn and 3 left open. At width 7 the next dash would start right
// at the end and is not made; at width 8 it starts at 7 and is cut to 1. A width of zero or less
// gives no dashes.
TEST(EmberSwatch, DashesAreFourWideThreeApartAndTheLastIsCut)
{
    EXPECT_TRUE(swatchDashes(0, 3).empty());
    EXPECT_TRUE(swatchDashes(-2, 3).empty());
    EXPECT_EQ(swatchDashes(7, 3), (std::vector<QRectF>{QRectF(0, 0, 4, 3)}));
    EXPECT_EQ(swatchDashes(8, 3), (std::vector<QRectF>{QRectF(0, 0, 4, 3), QRectF(7, 0, 1, 3)}));
    EXPECT_EQ(swatchDashes(2, 3), (std::vector<QRectF>{QRectF(0, 0, 2, 3)}));
}

} // namespace
} // namespace cinderly
