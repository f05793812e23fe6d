/*
 * Checks the JSON rules for temperature units, food items and marks, together with the requests
 * that create and change them. The main concern is the difference between an absent key, a null
 * and a value: new items write some missing parts as null, updates keep all three apart, and
 * stored records drop what is absent. Closed sets such as units reject unknown words, while mark
 * kinds keep any string they receive. A memory-filling helper also shows that records declared
 * without braces start with defined values.
 */
#include "CinderlyModels/Foundation/CinderlyJSON.h"
#include "CinderlyModels/Smokers/TemperatureUnit.h"
#include "CinderlyModels/Smokes/FoodItem.h"
#include "CinderlyModels/Smokes/FoodItemRequests.h"
#include "CinderlyModels/Smokes/Mark.h"
#include "CinderlyModels/RoundTrip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

// A temperature means nothing without its unit, so there is no unrecognized fallback here: even
// the word "unrecognized" is refused.
TEST(TemperatureUnitCoding, isStrict)
{
    EXPECT_EQ(CinderlyJSON::decode<TemperatureUnit>(R"("F")"), TemperatureUnit::fahrenheit);
    EXPECT_EQ(CinderlyJSON::encode(TemperatureUnit::celsius), QByteArray(R"("C")"));
    // The display form "°C" is refused too. symbol() is for showing a unit and cannot be used to
    // produce JSON.
    for (const char *text : {R"("f")", R"("°C")", R"("K")", R"("unrecognized")", R"("")", "1"})
        EXPECT_THROW((void)CinderlyJSON::decode<TemperatureUnit>(QByteArrayView(text)), platform::json::DecodeError) << text;
    EXPECT_EQ(symbol(TemperatureUnit::fahrenheit), u"°F"_s);
}

// Built over memory full of ones, as a record declared without braces may find it.
template<class T>
QByteArray encodedWhenDeclaredWithoutBraces()
{
    // The alignment must be that of T, since a plain byte array does not promise it and placing a
    // T there would then be undefined.
    alignas(T) unsigned char storage[sizeof(T)];
    std::memset(storage, 0xff, sizeof storage);
    // There are no parentheses after T on purpose. "new T()" could zero the members first and hide
    // one that lacks an initial value.
    T *value = new (storage) T;
    const QByteArray json = CinderlyJSON::encode(*value);
    // Placement new has no matching delete, so the destructor is called by hand. It has to come
    // after encoding, which still reads the value.
    value->~T();
    return json;
}

// A number left without an initial value would show the 0xff filling instead of 0. The defaults
// also include units, pounds for a weight and Fahrenheit for a target, and absent optionals of
// FoodItem do not appear at all.
TEST(FoodItemCoding, recordsDeclaredWithoutValuesHoldDefinedOnes)
{
    EXPECT_EQ(encodedWhenDeclaredWithoutBraces<Weight>(), QByteArray(R"({"unit":"lb","value":0})"));
    EXPECT_EQ(encodedWhenDeclaredWithoutBraces<ProbeTarget>(), QByteArray(R"({"temperature":0,"unit":"F"})"));
    EXPECT_EQ(encodedWhenDeclaredWithoutBraces<FoodItem>(),
              QByteArray(R"({"cookId":"","createdAt":0,"customType":"","foodType":"","id":"","label":"","notes":"","position":0,"updatedAt":0})"));
}

// In a new item weight, probeChannel and target are always written, as null when missing, whereas
// customType, label and notes are left out. A stored FoodItem leaves out all its absent optionals.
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

// In an update an absent key leaves the field alone and a null clears it, so the two must survive
// decoding and encoding. An update with nothing set is written as {}.
TEST(FoodItemCoding, updatesTellAbsentFromNull)
{
    roundtrip::check<FoodItemUpdate>({
        {"nothing changes", "{}", "{}"},
        {"weight, probe and target cleared", R"({"weight":null,"probeChannel":null,"target":null})",
         R"({"probeChannel":null,"target":null,"weight":null})"},
        {"values set", R"({"weight":{"value":2,"unit":"lb"},"probeChannel":"food-2","position":3,"label":"flat"})",
         R"({"label":"flat","position":3,"probeChannel":"food-2","weight":{"unit":"lb","value":2}})"},
        {"position with a fraction", R"({"position":1.5})", nullptr, "position"},
    });
    // Assigning null must make the update differ from an untouched one; otherwise code that
    // compares against an empty update would skip the clearing.
    FoodItemUpdate cleared;
    cleared.weight = null;
    EXPECT_NE(cleared, FoodItemUpdate{});

    const char *item = R"({"id":"f","cookId":"k","foodType":"b","customType":"","label":"","notes":"","position":0,"createdAt":1,"updatedAt":2})";
    const char *itemWritten = R"({"cookId":"k","createdAt":1,"customType":"","foodType":"b","id":"f","label":"","notes":"","position":0,"updatedAt":2})";
    // Here null and absent mean the same: a null command is dropped on writing. The distinction
    // kept by FoodItemUpdate does not apply to this reply.
    roundtrip::check<FoodItemResult>({
        {"no command", (QByteArray(R"({"item":)") + item + "}").constData(), (QByteArray(R"({"item":)") + itemWritten + "}").constData()},
        {"command null", (QByteArray(R"({"command":null,"item":)") + item + "}").constData(),
         (QByteArray(R"({"item":)") + itemWritten + "}").constData()},
        {"item missing", "{}", nullptr, "item"},
    });
}

// A mark's kind is open, so "lit-candles" comes back letter for letter. Its source is a closed
// set, where "robot" becomes unrecognized, and such a mark is not automatic.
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

    // A null foodItemId is dropped, while text must be present even though it may be empty.
    roundtrip::check<Mark>({
        {"optional keys absent", R"({"id":"m","cookId":"k","at":5,"kind":"note","text":"","source":"person","createdAt":5,"updatedAt":5,"foodItemId":null})",
         R"({"at":5,"cookId":"k","createdAt":5,"id":"m","kind":"note","source":"person","text":"","updatedAt":5})"},
        {"text missing", R"({"id":"m","cookId":"k","at":5,"kind":"note","source":"person","createdAt":5,"updatedAt":5})", nullptr, "text"},
    });
}

// Compares a decoded kind, one made from a literal and the named constant, so equality and hash
// must depend on the characters and not on where the string came from. Matching is by exact case:
// "Wrapped" is a different kind.
TEST(MarkKind, equalsAndHashesByItsString)
{
    const MarkKind decoded = CinderlyJSON::decode<MarkKind>(R"("wrapped")");
    const MarkKind literal = u"wrapped"_s;
    for (const MarkKind &kind : {decoded, literal}) {
        EXPECT_EQ(kind, MarkKind::wrapped);
        EXPECT_EQ(qHash(kind), qHash(MarkKind::wrapped));
    }
    const MarkKind unknown = u"lit-candles"_s;
    EXPECT_EQ(unknown.rawValue, u"lit-candles"_s);
    EXPECT_NE(unknown, MarkKind::note);
    EXPECT_NE(MarkKind(u"Wrapped"_s), MarkKind::wrapped);
}

// madeOnDevice takes a single time and uses it for both at and clientCreatedAt, so 42 appears
// under both keys.
TEST(MarkRequests, deviceMarksSendOneTimeTwiceAndPatchesTellAbsentFromNull)
{
    const CreateMarkRequest made = CreateMarkRequest::madeOnDevice(MarkKind::onSmoker, std::nullopt, std::nullopt, Timestamp{42});
    EXPECT_EQ(made.at, made.clientCreatedAt);
    EXPECT_EQ(CinderlyJSON::encode(made), QByteArray(R"({"at":42,"clientCreatedAt":42,"kind":"on-smoker"})"));
    const CreateMarkRequest withFood = CreateMarkRequest::madeOnDevice(MarkKind::wrapped, u"foil"_s, u"f1"_s, Timestamp{7});
    // The argument order of madeOnDevice differs from the field order: the function takes the food
    // id before the time, while the record has the first time before the food id.
    EXPECT_EQ(withFood, (CreateMarkRequest{MarkKind::wrapped, u"foil"_s, Timestamp{7}, u"f1"_s, Timestamp{7}}));

    roundtrip::check<CreateMarkRequest>({
        {"kind only", R"({"kind":"note"})", R"({"kind":"note"})"},
        {"kind missing", R"({"text":"t"})", nullptr, "kind"},
    });
    // Only a null foodItemId detaches the mark. When a request just changes the text, the key must
    // stay absent, or the mark would lose its food.
    roundtrip::check<UpdateMarkRequest>({
        {"detached from its food", R"({"foodItemId":null})", R"({"foodItemId":null})"},
        {"food untouched", R"({"text":"t"})", R"({"text":"t"})"},
        {"moved to a food", R"({"foodItemId":"f2","kind":"x-new"})", R"({"foodItemId":"f2","kind":"x-new"})"},
        {"food as number", R"({"foodItemId":3})", nullptr, "foodItemId"},
    });
}

} // namespace
