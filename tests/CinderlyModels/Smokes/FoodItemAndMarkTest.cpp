#include "CinderlyModels/Foundation/CinderlyJSON.h"
#include "CinderlyModels/Smokers/TemperatureUnit.h"
#include "CinderlyModels/Smokes/FoodItem.h"
#include "CinderlyModels/Smokes/Mark.h"
#include "CinderlyModels/RoundTrip.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

TEST(TemperatureUnitCoding, isStrict)
{
    EXPECT_EQ(CinderlyJSON::decode<TemperatureUnit>(R"("F")"), TemperatureUnit::fahrenheit);
    EXPECT_EQ(CinderlyJSON::encode(TemperatureUnit::celsius), QByteArray(R"("C")"));
    for (const char *text : {R"("f")", R"("°C")", R"("K")", R"("unrecognized")", R"("")", "1"})
        EXPECT_THROW((void)CinderlyJSON::decode<TemperatureUnit>(QByteArrayView(text)), platform::json::DecodeError) << text;
    EXPECT_EQ(symbol(TemperatureUnit::fahrenheit), u"°F"_s);
}

TEST(FoodItemCoding, newItemsWriteMissingWeightProbeAndTargetAsNull)
{
    roundtrip::check<FoodItemInput>({
        {"only the type", R"({"foodType":"brisket"})", R"({"foodType":"brisket","probeChannel":null,"target":null,"weight":null})"},
        {"everything", R"({"foodType":"custom","customType":"c","label":"l","weight":{"value":4.5,"unit":"kg"},"probeChannel":"food-1","target":{"temperature":93,"unit":"C"},"notes":"n"})",
         R"({"customType":"c","foodType":"custom","label":"l","notes":"n","probeChannel":"food-1","target":{"temperature":93,"unit":"C"},"weight":{"unit":"kg","value":4.5}})"},
        {"weight in grams", R"({"foodType":"b","weight":{"value":1,"unit":"g"}})", nullptr, "weight.unit"},
    });
    roundtrip::check<FoodItem>({
        {"optional keys absent", R"({"id":"f","cookId":"k","foodType":"b","customType":"","label":"","notes":"","position":0,"createdAt":1,"updatedAt":2,"targetEnforcement":"someone"})",
         R"({"cookId":"k","createdAt":1,"customType":"","foodType":"b","id":"f","label":"","notes":"","position":0,"targetEnforcement":"unrecognized","updatedAt":2})"},
    });
}

TEST(MarkCoding, unknownKindsAreKeptAndAutomaticMarksTold)
{
    roundtrip::check<Mark>({
        {"unknown kind", R"({"id":"m","cookId":"k","at":5,"kind":"lit-candles","text":"","source":"automatic","createdAt":5,"updatedAt":5})",
         R"({"at":5,"cookId":"k","createdAt":5,"id":"m","kind":"lit-candles","source":"automatic","text":"","updatedAt":5})"},
        {"kind as number", R"({"id":"m","cookId":"k","at":5,"kind":3,"text":"","source":"person","createdAt":5,"updatedAt":5})", nullptr, "kind"},
    });
    const Mark mark = CinderlyJSON::decode<Mark>(R"({"id":"m","cookId":"k","at":5,"kind":"wrapped","text":"","source":"robot","createdAt":5,"updatedAt":5})");
    EXPECT_EQ(mark.kind, MarkKind::wrapped);
    EXPECT_EQ(mark.source, MarkSource::unrecognized);
    EXPECT_FALSE(mark.isAutomatic());
}

} // namespace
