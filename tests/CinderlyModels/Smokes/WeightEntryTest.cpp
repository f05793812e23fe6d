/*
 * Checks how typed text becomes a WeightEntry and how a Weight changes unit. Parsing ends in one
 * of three outcomes: a Value, a None or a Problem holding a complete sentence. One table pairs
 * input texts with the whole expected result, so the wording of a Problem is compared as strictly
 * as a number.
 */
#include "CinderlyModels/Foundation/StringValues.h"
#include "CinderlyModels/Smokes/FoodItem.h"
#include "CinderlyModels/Smokes/WeightEntry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

const QString notANumber = u"Enter the weight as a number, such as 15.88."_s;

// The quoted text is the trimmed input with its own separator, so " 0,05 " is quoted as "0,05" and
// not as "0.05".
QString tooLittle(const QString &typed)
{
    return u"Enter a weight from 0.1 to 200. "_s + typed + u" is too little."_s;
}

QString tooMuch(const QString &typed)
{
    return u"Enter a weight from 0.1 to 200. "_s + typed + u" is too much."_s;
}

TEST(WeightEntry, readsTypedWeights)
{
    struct Case { const char *name; QString text; WeightEntry expected; };
    // The range is judged before rounding: 0.0999 would round to 0.10 and 200.004 to 200.00, yet
    // both are problems. Accepted numbers are rounded to two decimals.
    const Case cases[] = {
        {"decimal comma with blanks around", u"  15,88 \n"_s, {WeightEntry::Value{15.88}}},
        {"rounds half away from zero", u"0.125"_s, {WeightEntry::Value{0.13}}},
        {"upper bound", u"200"_s, {WeightEntry::Value{200}}},
        {"lower bound", u"0.1"_s, {WeightEntry::Value{0.1}}},
        {"exponent", u"1e1"_s, {WeightEntry::Value{10}}},
        {"tab and non-breaking space trimmed", u"\t12\u00a0"_s, {WeightEntry::Value{12}}},
        {"empty", QString(), {WeightEntry::None{}}},
        {"only blanks and line breaks", u" \n\r\t "_s, {WeightEntry::None{}}},
        {"letters", u"abc"_s, {WeightEntry::Problem{notANumber}}},
        {"with a unit", u"12 kg"_s, {WeightEntry::Problem{notANumber}}},
        {"not a number", u"nan"_s, {WeightEntry::Problem{notANumber}}},
        {"infinite", u"inf"_s, {WeightEntry::Problem{notANumber}}},
        {"beyond double range", u"1e999"_s, {WeightEntry::Problem{notANumber}}},
        {"two separators", u"1,5.2"_s, {WeightEntry::Problem{notANumber}}},
        {"embedded NUL", u"12\u0000 3"_s, {WeightEntry::Problem{notANumber}}},
        {"emoji", u"12\U0001F969"_s, {WeightEntry::Problem{notANumber}}},
        {"combining mark", u"12\u0301"_s, {WeightEntry::Problem{notANumber}}},
        {"too little, quoted with its comma", u" 0,05 "_s, {WeightEntry::Problem{tooLittle(u"0,05"_s)}}},
        {"negative", u"-3"_s, {WeightEntry::Problem{tooLittle(u"-3"_s)}}},
        {"zero", u"0"_s, {WeightEntry::Problem{tooLittle(u"0"_s)}}},
        {"too little before rounding", u"0.0999"_s, {WeightEntry::Problem{tooLittle(u"0.0999"_s)}}},
        {"too much", u"250"_s, {WeightEntry::Problem{tooMuch(u"250"_s)}}},
        {"too much before rounding", u"200.004"_s, {WeightEntry::Problem{tooMuch(u"200.004"_s)}}},
    };
    for (const Case &c : cases) {
        // The loop goes on after a mismatch, so the trace is what tells which row failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WeightEntry::parse(c.text), c.expected);
    }
}

TEST(Weight, convertsBetweenPoundsAndKilogramsWithoutRounding)
{
    const Weight pound{1, Weight::Unit::lb};
    // Rounding to two decimals would give 0.45 here and 2.20 for the way back, so typed-entry
    // rounding must stay out of the conversion.
    EXPECT_EQ(pound.converted(Weight::Unit::kg), (Weight{0.45359237, Weight::Unit::kg}));
    EXPECT_EQ(pound.converted(Weight::Unit::lb), pound);
    EXPECT_EQ((Weight{1, Weight::Unit::kg}).converted(Weight::Unit::lb), (Weight{2.2046226218487757, Weight::Unit::lb}));
    EXPECT_EQ(fromRawValue<Weight::Unit>(u"kg"), Weight::Unit::kg);
    // A unit text that is not listed gives no value instead of falling back to a default unit.
    EXPECT_EQ(fromRawValue<Weight::Unit>(u"g"), std::nullopt);
}

} // namespace
