#include "Cinderly/Analysis/TemperatureText.h"

#include <gtest/gtest.h>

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
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(degreesText(row.fahrenheit, row.unit), row.degrees);
        EXPECT_EQ(degreesWithUnitText(row.fahrenheit, row.unit), row.withUnit);
    }
    EXPECT_EQ(displayDegrees(-40, TemperatureUnit::celsius), -40);
    EXPECT_EQ(displayDegrees(std::nullopt, TemperatureUnit::celsius), std::nullopt);
}

} // namespace

} // namespace cinderly
