// Temperatures with their unit, and how they read.

#include "CinderlyModels/Presentation/Temperature.h"

#include <QtCore/qlocale.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace temperature_text_test {

using cinderly::models::Temperature;
using cinderly::models::TemperatureStyle;
using cinderly::models::TemperatureUnit;
namespace TemperatureText = cinderly::models::TemperatureText;

constexpr auto F = TemperatureUnit::fahrenheit;
constexpr auto C = TemperatureUnit::celsius;

TEST(Temperature, convertsByTheUsualFormulasExactly)
{
    // The expected side multiplies before it divides, and EXPECT_EQ allows no tolerance. An
    // implementation that scales by 1.8 or 5.0/9 can differ in the last bit and fail here.
    for (double v : {-40.0, 0.0, 37.5, 100.0, 107.3, 225.0, 1e6}) {
        EXPECT_EQ(Temperature::convertValue(v, C, F), v * 9 / 5 + 32) << v;
        EXPECT_EQ(Temperature::convertValue(v, F, C), (v - 32) * 5 / 9) << v;
        EXPECT_EQ(Temperature::convertValue(v, F, F), v) << v;
    }
    // A difference is scaled but not shifted by 32: 10 * 9 / 5 = 18, whereas the temperature 10 °C
    // would be 50 °F.
    EXPECT_EQ(Temperature::convertDifference(10, C, F), 18);
    EXPECT_EQ(Temperature::convertDifference(18, F, C), 10);
    EXPECT_EQ((Temperature{100, C}.converted(F)), (Temperature{212, F}));
}

TEST(Temperature, comparesInItsOwnUnitAndHashesZeroesAlike)
{
    // Equality looks at the unit as well as the number, so 100 °C and 212 °F differ although one
    // converts exactly to the other.
    EXPECT_NE((Temperature{100, C}), (Temperature{212, F}));
    EXPECT_EQ((Temperature{-0.0, C}), (Temperature{0.0, C}));
    // The two zeroes compare equal but differ in their sign bit, so a hash over the raw bytes
    // would break the rule that equal values hash alike.
    EXPECT_EQ(qHash(Temperature{-0.0, C}), qHash(Temperature{0.0, C}));
    EXPECT_NE(qHash(Temperature{0.0, C}), qHash(Temperature{0.0, F}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal to itself even in the same unit, as with plain doubles.
    EXPECT_NE((Temperature{nan, F}), (Temperature{nan, F}));
}

TEST(Temperature, roundsHalfAwayFromZeroAndNeverOverflows)
{
    EXPECT_EQ((Temperature{159.5, F}.roundedValue()), 160);
    // Rounding goes away from zero on both sides: 159.5 gives 160 and -0.5 gives -1, not 0.
    EXPECT_EQ((Temperature{-0.5, F}.roundedValue()), -1);
    EXPECT_EQ((Temperature{159.49, F}.roundedValue()), 159);
    // Casting an out-of-range double to an integer is undefined in C++, so the value has to be
    // clamped to the int64 limits first. NaN has no nearest limit and gives 0.
    EXPECT_EQ((Temperature{1e300, F}.roundedValue()), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ((Temperature{-1e300, F}.roundedValue()), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ((Temperature{std::nan(""), F}.roundedValue()), 0);
}

// One call of TemperatureText::text. The unit belongs to the value; an empty display keeps that
// unit, and an absent value or unit gives the dash in whichever style is asked for.
struct TextCase
{
    const char *name;
    std::optional<double> value;
    std::optional<TemperatureUnit> unit;
    std::optional<TemperatureUnit> display;
    TemperatureStyle style;
    const char16_t *expected;
};

TEST(TemperatureText, writesTheRoundedValueInTheShownUnit)
{
    // Conversion comes before rounding: 225 °F is (225 - 32) * 5 / 9 = 107.2…, shown as 107. The
    // last row shows a dash although roundedValue would clamp 1e300, so text must detect the range
    // itself.
    const TextCase cases[] = {
        {"Celsius shown in Fahrenheit", 100, C, F, TemperatureStyle::full, u"212°F"},
        {"Fahrenheit shown in Celsius", 225, F, C, TemperatureStyle::full, u"107°C"},
        {"number only rounds up at half", 37.5, C, C, TemperatureStyle::numberOnly, u"38"},
        {"own unit without a display unit", 225, F, std::nullopt, TemperatureStyle::full, u"225°F"},
        {"degrees only", 160.4, F, std::nullopt, TemperatureStyle::degreesOnly, u"160°"},
        {"negative half rounds away from zero", -0.5, C, std::nullopt, TemperatureStyle::numberOnly, u"-1"},
        {"no grouping", 1200, F, std::nullopt, TemperatureStyle::full, u"1200°F"},
        {"absent value", std::nullopt, F, F, TemperatureStyle::full, u"—"},
        {"absent unit", 225, std::nullopt, F, TemperatureStyle::numberOnly, u"—"},
        {"absent both, degrees", std::nullopt, std::nullopt, std::nullopt, TemperatureStyle::degreesOnly, u"—"},
        {"not a number", std::nan(""), F, std::nullopt, TemperatureStyle::full, u"—"},
        {"beyond any integer", 1e300, F, std::nullopt, TemperatureStyle::full, u"—"},
    };
    // This locale groups thousands by default, so the 1200 row would read 1,200 if grouping were
    // left on.
    const QLocale us(QStringLiteral("en_US"));
    for (const TextCase &c : cases)
        EXPECT_EQ(TemperatureText::text(c.value, c.unit, c.display, c.style, us), QString::fromUtf16(c.expected)) << c.name;
}

TEST(TemperatureText, usesTheLocaleDigitsWithoutGrouping)
{
    // The digits come from the locale: the expected text is 1234 in Arabic-Indic digits. German
    // would by default write 1.234, which shows that grouping is off there too.
    EXPECT_EQ(TemperatureText::text(1234, F, std::nullopt, TemperatureStyle::numberOnly, QLocale(QStringLiteral("ar_EG"))),
              QString::fromUtf16(u"\u0661\u0662\u0663\u0664"));
    EXPECT_EQ(TemperatureText::text(1234, F, std::nullopt, TemperatureStyle::numberOnly, QLocale(QStringLiteral("de_DE"))),
              QStringLiteral("1234"));
}

} // namespace temperature_text_test
