/*
 * Checks single cook events, pages of them, and the event type as a value. The type is an open
 * string, so text outside the built-in list survives a round trip, whereas the data object must be
 * present but may hold any members. The last test then relies on types comparing by their text,
 * both against the constants and within the known list.
 */
#include "CinderlyModels/Live/CookEvent.h"
#include "CinderlyModels/RoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

TEST(CookEvents, typesAreOpenAndDataIsRequiredFreeForm)
{
    // Nested data comes back with its keys sorted at each level, while the list ["E1",2] keeps its
    // order and mixed types. An empty object is enough for data; null and [] are not.
    roundtrip::check<CookEvent>({
        {"unknown type kept", R"({"seq":3,"cookId":"k","at":10,"type":"pellets-low","data":{}})",
         R"({"at":10,"cookId":"k","data":{},"seq":3,"type":"pellets-low"})"},
        {"no cook, nested data", R"({"seq":4,"at":11,"type":"gap-started","data":{"reason":"silence","from":1700000000000,"codes":["E1",2],"detail":{"ok":false,"none":null}}})",
         R"({"at":11,"data":{"codes":["E1",2],"detail":{"none":null,"ok":false},"from":1700000000000,"reason":"silence"},"seq":4,"type":"gap-started"})"},
        {"type a number", R"({"seq":3,"at":10,"type":7,"data":{}})", nullptr, "type"},
        {"type missing", R"({"seq":3,"at":10,"data":{}})", nullptr, "type"},
        {"data missing", R"({"seq":3,"at":10,"type":"gap-ended"})", nullptr, "data"},
        {"data null", R"({"seq":3,"at":10,"type":"gap-ended","data":null})", nullptr, "data"},
        {"data not an object", R"({"seq":3,"at":10,"type":"gap-ended","data":[]})", nullptr, "data"},
        {"sequence number with a fraction", R"({"seq":3.5,"at":10,"type":"gap-ended","data":{}})", nullptr, "seq"},
    });
    // The last page has no nextAfter key. An error inside a list names the index, as in
    // items[0].data.
    roundtrip::check<CookEventPage>({
        {"last page", R"({"items":[]})", R"({"items":[]})"},
        {"next page", R"({"items":[{"seq":1,"at":1,"type":"cook-started","data":{}}],"nextAfter":1})",
         R"({"items":[{"at":1,"data":{},"seq":1,"type":"cook-started"}],"nextAfter":1})"},
        {"next after with a fraction", R"({"items":[],"nextAfter":1.5})", nullptr, "nextAfter"},
        {"one bad event", R"({"items":[{"seq":1,"at":1,"type":"cook-started"}]})", nullptr, "items[0].data"},
    });
}

TEST(CookEvents, decodedTypesEqualTheBuiltInConstantByTheirText)
{
    const CookEvent gap = CinderlyJSON::decode<CookEvent>(R"({"seq":1,"at":1,"type":"gap-started","data":{"reason":"silence"}})");
    EXPECT_EQ(gap.type, CookEventType::gapStarted);
    EXPECT_EQ(gap.data.at(u"reason"_s), JSONValue(u"silence"_s));

    // Comparison is case-sensitive: "Gap-Started" is kept as written and matches none of the known
    // types, although "gap-started" is one.
    const CookEventType unknown = CinderlyJSON::decode<CookEventType>(R"("Gap-Started")");
    EXPECT_EQ(unknown.rawValue, u"Gap-Started"_s);
    EXPECT_EQ(std::count(CookEventType::known.begin(), CookEventType::known.end(), unknown), 0);

    EXPECT_EQ(CookEventType::known.front(), CookEventType(u"cook-started"_s));
    EXPECT_EQ(CookEventType::known.back(), CookEventType(u"cook-stopped"_s));
    // Counting each entry in its own list must give exactly 1, so a constant entered twice fails
    // here with its text printed.
    for (const CookEventType &type : CookEventType::known)
        EXPECT_EQ(std::count(CookEventType::known.begin(), CookEventType::known.end(), type), 1) << type.rawValue.toStdString();
}

} // namespace
