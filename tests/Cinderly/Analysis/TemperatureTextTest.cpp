#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Analysis/WeightText.h"

#include <gtest/gtest.h>

#include <cmath>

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
        EXPECT_EQ(degreesWithUnitText(row.fahrenheit, row.unit), row.withUnit);
    }
    EXPECT_EQ(displayDegrees(-40, TemperatureUnit::celsius), -40);
    EXPECT_EQ(spokenTemperature(225.5, TemperatureUnit::fahrenheit), u"226 degrees Fahrenheit"_s);
    EXPECT_EQ(spokenTemperature(212, TemperatureUnit::celsius), u"100 degrees Celsius"_s);
    EXPECT_EQ(spokenTemperature(infinity, TemperatureUnit::celsius), u"unknown"_s);
    EXPECT_EQ(spokenTemperature(std::nullopt, TemperatureUnit::fahrenheit), u"unknown"_s);
    EXPECT_EQ(displayDegrees(std::nullopt, TemperatureUnit::celsius), std::nullopt);
    // Converted without overflow: times five first would reach infinity.
    EXPECT_TRUE(std::isfinite(displayValue(TemperatureUnit::celsius, std::numeric_limits<double>::max())));
    EXPECT_TRUE(std::isfinite(displayValue(TemperatureUnit::celsius, -std::numeric_limits<double>::max())));
}

TEST(DurationText, WholeMinutesAndSecondsCutTowardZero)
{
    struct Row { double seconds; QString compact; QString spoken; QString ago; };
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
    const QLocale previous;
    QLocale::setDefault(QLocale(u"de_DE"_s));
    struct Row { double weight; QString text; };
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
