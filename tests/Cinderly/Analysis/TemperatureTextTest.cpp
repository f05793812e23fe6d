/*
 * Checks how temperatures, durations and weights become text, mostly at values where rounding,
 * range or missing input changes the result. Temperatures go in as degrees Fahrenheit whichever
 * unit is shown, and one that does not count as a reading becomes a dash in writing and "unknown"
 * in speech. What counts is checked on its own through countedTemperature. Durations are cut to
 * whole units, while weights are rounded to two decimals.
 */
#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Analysis/WeightText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

TEST(TemperatureText, convertsRoundsHalfAwayFromZeroAndShowsADashForNothing)
{
    struct Row
    {
        const char *name;
        std::optional<double> fahrenheit;
        TemperatureUnit unit;
        QString degrees;
        QString withUnit;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    // 224.5 giving 225 rules out rounding halves to even, and -0.5 giving -1 rules out rounding
    // halves up. 225 °F is 193 × 5 / 9, about 107.2 °C. 1e19 °F would be about 5.6e18 °C, which is
    // below 2^63, about 9.2e18, yet it gets a dash because the Fahrenheit value is not.
    const Row rows[] = {
        {"half up in Fahrenheit", 225.5, TemperatureUnit::fahrenheit, u"226°"_s, u"226°F"_s},
        {"half below zero", -0.5, TemperatureUnit::fahrenheit, u"-1°"_s, u"-1°F"_s},
        {"freezing in Celsius", 32, TemperatureUnit::celsius, u"0°"_s, u"0°C"_s},
        {"225 in Celsius is 107.2", 225, TemperatureUnit::celsius, u"107°"_s, u"107°C"_s},
        {"224.5 in Fahrenheit", 224.5, TemperatureUnit::fahrenheit, u"225°"_s, u"225°F"_s},
        {"absent", std::nullopt, TemperatureUnit::fahrenheit, u"—"_s, u"—"_s},
        {"infinite", infinity, TemperatureUnit::celsius, u"—"_s, u"—"_s},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), TemperatureUnit::fahrenheit, u"—"_s, u"—"_s},
        {"beyond 64-bit whole numbers", 1e300, TemperatureUnit::fahrenheit, u"—"_s, u"—"_s},
        // One rule in both units: a reading is one whole °F within 64 bits, wherever it is shown.
        {"beyond 64-bit whole numbers of °F, within them in °C", 1e19, TemperatureUnit::celsius, u"—"_s, u"—"_s},
        {"the largest double in Celsius", std::numeric_limits<double>::max(), TemperatureUnit::celsius, u"—"_s, u"—"_s},
        {"far below zero in Celsius", -1e9, TemperatureUnit::celsius, u"-555555573°"_s, u"-555555573°C"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(degreesText(row.fahrenheit, row.unit), row.degrees);
        // A dash stands alone here too, with no unit behind it.
        EXPECT_EQ(degreesWithUnitText(row.fahrenheit, row.unit), row.withUnit);
    }
    // The two scales meet at this point: -72 × 5 / 9 = -40.
    EXPECT_EQ(displayDegrees(-40, TemperatureUnit::celsius), -40);
    EXPECT_EQ(spokenTemperature(225.5, TemperatureUnit::fahrenheit), u"226 degrees Fahrenheit"_s);
    EXPECT_EQ(spokenTemperature(212, TemperatureUnit::celsius), u"100 degrees Celsius"_s);
    EXPECT_EQ(spokenTemperature(infinity, TemperatureUnit::celsius), u"unknown"_s);
    EXPECT_EQ(spokenTemperature(std::nullopt, TemperatureUnit::fahrenheit), u"unknown"_s);
    EXPECT_EQ(displayDegrees(std::nullopt, TemperatureUnit::celsius), std::nullopt);
    // Converted without overflow: times five first would reach infinity.
    EXPECT_TRUE(std::isfinite(displayValue(TemperatureUnit::celsius, std::numeric_limits<double>::max())));
    // displayValue converts without the range rule: the largest double, a dash in degreesText,
    // still comes back as a finite number here.
    EXPECT_TRUE(std::isfinite(displayValue(TemperatureUnit::celsius, -std::numeric_limits<double>::max())));
}

// A value counts when it rounds, half away from zero, to a whole number within 64 bits; a counted
// one is handed back unrounded.
TEST(TemperatureText, CountsWhatRoundsToAWholeNumberWithin64Bits)
{
    struct Row
    {
        const char *name;
        std::optional<double> fahrenheit;
        bool counted;
    };
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // One more than the largest signed 64-bit number, and exact as a double.
    constexpr double top = 0x1p63;
    // The range is lopsided: -2^63 is a signed 64-bit number and counts, 2^63 is not. Doubles lie
    // far apart there, so nextafter finds the closest testable neighbours: 2^63 - 1024 inside and
    // -2^63 - 2048 outside. From 2^52 on doubles have no fractions, which makes 2^52 - 0.5 the
    // largest one that rounding still changes.
    const Row rows[] = {
        {"absent", std::nullopt, false},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), false},
        {"minus not a number", -std::numeric_limits<double>::quiet_NaN(), false},
        {"plus infinity", infinity, false},
        {"minus infinity", -infinity, false},
        {"an ordinary reading", 225, true},
        {"a half up", 225.5, true},
        {"a half below zero", -0.5, true},
        {"minus zero", -0.0, true},
        {"the smallest step above zero", std::numeric_limits<double>::denorm_min(), true},
        {"the last half below 2^52", 0x1p52 - 0.5, true},
        {"a half below minus 2^52", -0x1p52 + 0.5, true},
        {"nine times 10^18", 9e18, true},
        {"the largest double below 2^63", std::nextafter(top, 0.0), true},
        {"2^63", top, false},
        {"minus 2^63", -top, true},
        {"the next double below minus 2^63", std::nextafter(-top, -infinity), false},
        {"10^19", 1e19, false},
        {"the largest double", std::numeric_limits<double>::max(), false},
        {"the lowest double", std::numeric_limits<double>::lowest(), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<double> counted = countedTemperature(row.fahrenheit);
        // Fatal, because the row's own value is read below and an absent one must not be.
        ASSERT_EQ(counted.has_value(), row.counted);
        if (counted) {
            // Bits are compared because == takes -0.0 and 0.0 for equal and would miss a lost
            // sign.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*counted), std::bit_cast<std::uint64_t>(*row.fahrenheit));
        }
    }
}

TEST(DurationText, WholeMinutesAndSecondsCutTowardZero)
{
    struct Row { double seconds; QString compact; QString spoken; QString ago; };
    // The wordings share the cut toward zero but not the layout: 59.9 s is "0 min" when compact
    // and "59 s ago" otherwise, and a full hour drops its minutes except in "1 h 0 min ago".
    // Speech uses the singular for one. Negative and NaN input reads as zero.
    const Row rows[] = {
        {59.9, u"0 min"_s, u"0 minutes"_s, u"59 s ago"_s},
        {30, u"0 min"_s, u"0 minutes"_s, u"30 s ago"_s},
        {60, u"1 min"_s, u"1 minute"_s, u"1 min ago"_s},
        {2700, u"45 min"_s, u"45 minutes"_s, u"45 min ago"_s},
        {3600, u"1 h"_s, u"1 hour"_s, u"1 h 0 min ago"_s},
        {3660, u"1 h 1 min"_s, u"1 hour 1 minute"_s, u"1 h 1 min ago"_s},
        {7380, u"2 h 3 min"_s, u"2 hours 3 minutes"_s, u"2 h 3 min ago"_s},
        {-10, u"0 min"_s, u"0 minutes"_s, u"0 s ago"_s},
        {std::numeric_limits<double>::quiet_NaN(), u"0 min"_s, u"0 minutes"_s, u"0 s ago"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.seconds);
        EXPECT_EQ(compactDurationText(row.seconds), row.compact);
        EXPECT_EQ(spokenDuration(row.seconds), row.spoken);
        EXPECT_EQ(agoText(row.seconds), row.ago);
    }
}

TEST(WeightText, TwoDecimalsWithoutTrailingZerosWhateverTheLocale)
{
    // A default-constructed QLocale copies the current default. That default holds for the whole
    // process, so it must be put back or later tests would run with German number formats.
    const QLocale previous;
    QLocale::setDefault(QLocale(u"de_DE"_s));
    struct Row { double weight; QString text; };
    // German writes 12,5, so formatting through the default locale would fail the first row. Zeros
    // go after the decimal point but stay in 100; 0.001 rounds to 0.00 and becomes 0.
    for (const Row &row : {Row{12.5, u"12.5 lb"_s}, Row{12, u"12 lb"_s}, Row{100, u"100 lb"_s}, Row{0.001, u"0 lb"_s},
                           Row{2.346, u"2.35 lb"_s}}) {
        SCOPED_TRACE(row.weight);
        EXPECT_EQ(weightText(u"lb"_s, row.weight), row.text);
    }
    QLocale::setDefault(previous);
    EXPECT_EQ(weightText(u"kg"_s, 1.10), u"1.1 kg"_s);
}

} // namespace

} // namespace cinderly
