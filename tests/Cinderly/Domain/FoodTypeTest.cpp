/*
 * Checks the food catalog and the wording of grill errors, both of which are looked up by exact,
 * case-sensitive keys. A food that is not found gives null, while an unknown error code is still
 * named in the text so that it does not vanish.
 */
#include "Cinderly/Domain/FoodType.h"
#include "Cinderly/Domain/GrillErrors.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

TEST(FoodType, safeMinimumLineInEitherUnit)
{
    struct Row
    {
        const char *id;
        std::optional<QString> fahrenheit;
        std::optional<QString> celsius;
    };
    // This one text already names both units and both kinds of ham, so it is expected unchanged
    // whichever unit is asked for.
    const QString ham = u"USDA minimum 145°F (63°C) fresh; 140°F (60°C) precooked"_s;
    // Celsius is shown in whole degrees: 145°F is 62.8°C and reads 63, 160°F is 71.1°C and reads
    // 71. Foods without a minimum give no line at all, not an empty one.
    const Row rows[] = {
        {"ham", ham, ham},
        {"brisket", u"USDA minimum 145°F"_s, u"USDA minimum 63°C"_s},
        {"whole-chicken", u"USDA minimum 165°F"_s, u"USDA minimum 74°C"_s},
        {"sausage", u"USDA minimum 160°F"_s, u"USDA minimum 71°C"_s},
        {"jerky", std::nullopt, std::nullopt},
        {"cheese", std::nullopt, std::nullopt},
        {"vegetables", std::nullopt, std::nullopt},
        {"seafood", std::nullopt, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.id);
        const FoodType *type = FoodType::find(QString::fromUtf8(row.id));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->safeMinimumText(TemperatureUnit::fahrenheit), row.fahrenheit);
        EXPECT_EQ(type->safeMinimumText(TemperatureUnit::celsius), row.celsius);
    }
}

TEST(FoodType, lookupsMatchExactly)
{
    EXPECT_EQ(FoodType::catalog().size(), 30);
    // "custom" is a type a food item may have, yet it has no catalog entry, so a caller must be
    // ready for null.
    for (const char16_t *id : {u"Brisket", u"", u"custom", u" brisket"})
        EXPECT_EQ(FoodType::find(QString::fromUtf16(id)), nullptr);

    QList<QString> fish;
    for (const FoodType &type : FoodType::types(u"Fish and seafood"))
        fish << type.label;
    EXPECT_EQ(fish, (QList<QString>{u"Salmon"_s, u"Other fish"_s, u"Shellfish"_s}));
    EXPECT_TRUE(FoodType::types(u"fish and seafood").isEmpty());
}

TEST(FoodType, zeroAndNegativeZeroHashAlike)
{
    FoodType a{u"x"_s, u"c"_s, u"X"_s, 0.0, std::nullopt};
    FoodType b = a;
    // 0.0 and -0.0 compare equal but differ in their bits, so a hash taken from the raw bits would
    // break the rule that equal values hash alike.
    b.safeMinimum = -0.0;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // No minimum is not the same as a minimum of zero.
    b.safeMinimum.reset();
    EXPECT_NE(a, b);
}

TEST(GrillErrors, titlesInOrderWithUnknownCodesNamed)
{
    EXPECT_EQ(grillErrorsText(QList<QString>{u"fan"_s, u"pellets"_s, u"auger7"_s}),
              u"Fan error, Low pellets, Error code auger7"_s);
    EXPECT_EQ(grillErrorTitle(u"rtd"_s), grillErrorTitle(u"grillProbe"_s));
    EXPECT_EQ(grillErrorTitle(u"HIGHTEMP"_s), u"Error code HIGHTEMP"_s);
    EXPECT_EQ(grillErrorTitle(u"highTemp"_s), u"High temperature"_s);
    // An absent list gives no text, while an empty list is a report of no errors and gets a
    // sentence.
    EXPECT_EQ(grillErrorsText(std::nullopt), std::nullopt);
    EXPECT_EQ(grillErrorsText(QList<QString>{}), u"No errors reported"_s);
}

} // namespace

} // namespace cinderly
