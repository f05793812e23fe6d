/*
 * Checks cooks, their details, summaries, lists and search queries in their JSON and query forms.
 * The shared cookKeys fragment holds the required keys of a cook without the outer braces; rows
 * append further keys after a comma and pass the result to object(), which makes it a complete
 * text. roundtrip::check then compares the rewritten text, or the path of the first key that fails
 * when the expected text is nullptr. Queries aren't JSON: they turn into an ordered list of name
 * and value pairs.
 */
#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/RoundTrip.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;
using roundtrip::object;

namespace {

// A cook with every required key, to build rows from.
const QByteArray cookKeys =
    R"("id":"k","smokerId":"s","smokerName":"Pit","title":"Brisket","notes":"","state":"live","streamState":"held","startedAt":1,"startedBy":"a","autoStopAt":2,"autoStopHours":24,"canEdit":true,"createdAt":1,"updatedAt":3)";

TEST(CookRecords, enumsReadUnknownStringsAsUnrecognized)
{
    EXPECT_EQ(CinderlyJSON::decode<CookState>(R"("live")"), CookState::live);
    // Matching is exact, so a capital letter or a leading space is enough to miss. None of these
    // texts throws.
    for (const char *text : {R"("Live")", R"("LIVE")", R"(" live")", R"("unrecognized")", R"("")"})
        EXPECT_EQ(CinderlyJSON::decode<CookState>(QByteArrayView(text)), CookState::unrecognized) << text;
    // The original word is not kept: "smouldering" comes back out as "unrecognized".
    EXPECT_EQ(CinderlyJSON::encode(CinderlyJSON::decode<CookState>(R"("smouldering")")), QByteArray(R"("unrecognized")"));
    EXPECT_EQ(CinderlyJSON::decode<CookStopReason>(R"("auto-stop")"), CookStopReason::autoStop);
    EXPECT_EQ(CinderlyJSON::decode<CookStopReason>(R"("Auto-Stop")"), CookStopReason::unrecognized);
    EXPECT_EQ(CinderlyJSON::decode<StreamState>(R"("unrecognized")"), StreamState::unrecognized);
    // The fallback covers unknown strings alone. null is no string and still throws.
    EXPECT_THROW((void)CinderlyJSON::decode<StreamState>("null"), platform::json::DecodeError);
    // A stale cook still counts as active; an unrecognized state does not.
    EXPECT_TRUE(isActive(CookState::stale));
    EXPECT_FALSE(isActive(CookState::stopped));
    EXPECT_FALSE(isActive(CookState::unrecognized));
    EXPECT_EQ(allCases<CookState>().size(), 6u);
}

TEST(CookRecords, requestsRoundTrip)
{
    // An empty food list and a missing one are different requests: the first is written as [], the
    // second not at all. Numbers given as text are not converted.
    roundtrip::check<StartCookRequest>({
        {"empty", "{}", "{}"},
        {"empty food list kept", R"({"foodItems":[]})", R"({"foodItems":[]})"},
        {"hours as text", R"({"autoStopHours":"24"})", nullptr, "autoStopHours"},
    });
    // hours is the one thing an extension asks for, so neither leaving it out nor null is
    // accepted.
    roundtrip::check<ExtendCookRequest>({
        {"hours", R"({"hours":4})", R"({"hours":4})"},
        {"empty", "{}", nullptr, "hours"},
        {"null", R"({"hours":null})", nullptr, "hours"},
    });
}

TEST(CookRecords, cooksRoundTrip)
{
    // The strings made by object() are temporaries that live until the end of this whole call, so
    // the c_str() pointers are valid while check runs and must not be kept beyond it. A null
    // rating is dropped here, since a cook holds it as a plain optional, while UpdateCookRequest
    // keeps the null.
    roundtrip::check<Cook>({
        {"optional keys absent", object(cookKeys).c_str(),
         R"({"autoStopAt":2,"autoStopHours":24,"canEdit":true,"createdAt":1,"id":"k","notes":"","smokerId":"s","smokerName":"Pit","startedAt":1,"startedBy":"a","state":"live","streamState":"held","title":"Brisket","updatedAt":3})"},
        {"rating null, unknown stop reason", object(cookKeys + R"(,"rating":null,"stopReason":"meteor","unit":"C","canDelete":false)").c_str(),
         R"({"autoStopAt":2,"autoStopHours":24,"canDelete":false,"canEdit":true,"createdAt":1,"id":"k","notes":"","smokerId":"s","smokerName":"Pit","startedAt":1,"startedBy":"a","state":"live","stopReason":"unrecognized","streamState":"held","title":"Brisket","unit":"C","updatedAt":3})"},
        {"unit outside F and C", object(cookKeys + R"(,"unit":"K")").c_str(), nullptr, "unit"},
        {"started by missing", R"({"id":"k","smokerId":"s","smokerName":"Pit","title":"t","notes":"","state":"live","streamState":"held","startedAt":1,"autoStopAt":2,"autoStopHours":24,"canEdit":true,"createdAt":1,"updatedAt":3})",
         nullptr, "startedBy"},
    });
}

TEST(CookRecords, detailsCarryTheCookFlatAndWriteTheirEmptyExtrasAsNull)
{
    // The fields of the cook are read from the outer object itself. The extra "cook" key is there
    // to show that it is ignored: the id below is "k", not "other".
    const std::string empty = object(cookKeys + R"(,"foodItems":[],"marks":[],"cook":{"id":"other"})");
    const CookDetail detail = CinderlyJSON::decode<CookDetail>(QByteArrayView(empty.data(), qsizetype(empty.size())));
    EXPECT_EQ(detail.cook.id, u"k"_s);
    // The arrow reaches through the detail to the fields of its cook, so title needs no
    // detail.cook in front.
    EXPECT_EQ(detail->title, u"Brisket"_s);
    EXPECT_EQ(detail.summary, std::nullopt);
    // hotUntil, smokeId and summary are written as null when empty. Optional keys of the cook
    // itself, such as rating and stopReason, are left out instead, so the two groups must not be
    // handled alike.
    EXPECT_EQ(CinderlyJSON::encode(detail).toStdString(),
              R"({"autoStopAt":2,"autoStopHours":24,"canEdit":true,"createdAt":1,"foodItems":[],"hotUntil":null,"id":"k","marks":[],"notes":"","smokeId":null,"smokerId":"s","smokerName":"Pit","startedAt":1,"startedBy":"a","state":"live","streamState":"held","summary":null,"title":"Brisket","updatedAt":3})");

    // The first row lacks nearly all keys of a cook, and the error names smokerId, the first one
    // missed after id. A mark with nothing but an id fails with its index in the path.
    roundtrip::check<CookDetail>({
        {"started by missing", R"({"id":"k","foodItems":[],"marks":[]})", nullptr, "smokerId"},
        {"marks missing", object(cookKeys + R"(,"foodItems":[])").c_str(), nullptr, "marks"},
        {"bad mark", object(cookKeys + R"(,"foodItems":[],"marks":[{"id":"m"}])").c_str(), nullptr, "marks[0].cookId"},
    });

    // Only hotUntil differs between the two, so equality has to cover the extras of the detail and
    // not just the cook inside it.
    CookDetail later = detail;
    later.hotUntil = Timestamp{9};
    EXPECT_NE(later, detail);
}

TEST(CookRecords, summariesNeedTheirListsAndPit)
{
    const QByteArray base = R"("version":1,"final":true,"computedAt":5,"totalDurationMs":100,"coverage":0.5,"gapCount":0)";
    // pit has to be present but may be empty, and a probe needs no more than its channel. A stall
    // is stricter: without startTemperature the whole summary fails.
    roundtrip::check<CookSummary>({
        {"empty pit and lists", object(base + R"(,"probes":[],"stalls":[],"pit":{})").c_str(),
         R"({"computedAt":5,"coverage":0.5,"final":true,"gapCount":0,"pit":{},"probes":[],"stalls":[],"totalDurationMs":100,"version":1})"},
        {"probe with only channel", object(base + R"(,"probes":[{"channel":"food-1"}],"stalls":[],"pit":{"average":225})").c_str(),
         R"({"computedAt":5,"coverage":0.5,"final":true,"gapCount":0,"pit":{"average":225},"probes":[{"channel":"food-1"}],"stalls":[],"totalDurationMs":100,"version":1})"},
        {"pit missing", object(base + R"(,"probes":[],"stalls":[])").c_str(), nullptr, "pit"},
        {"stalls missing", object(base + R"(,"probes":[],"pit":{})").c_str(), nullptr, "stalls"},
        {"stall without start temperature", object(base + R"(,"probes":[],"stalls":[{"channel":"food-1","startedAt":1,"durationMs":2}],"pit":{})").c_str(),
         nullptr, "stalls[0].startTemperature"},
    });
}

TEST(CookRecords, listsPagesAndPreviousCooks)
{
    // The same item in two key orders: as received, and sorted as it is written. The first is also
    // placed inside a previous cook further down.
    const char *row = R"({"id":"k","smokerId":"s","smokerName":"Pit","title":"t","state":"stopped","startedAt":1,"durationMs":5,"foodTypes":["brisket"],"foodSummary":"f","markCount":2,"notesExcerpt":""})";
    const char *rowWritten = R"({"durationMs":5,"foodSummary":"f","foodTypes":["brisket"],"id":"k","markCount":2,"notesExcerpt":"","smokerId":"s","smokerName":"Pit","startedAt":1,"state":"stopped","title":"t"})";
    roundtrip::check<CookListItem>({
        {"optional keys absent", row, rowWritten},
        {"unknown state", R"({"id":"k","smokerId":"s","smokerName":"Pit","title":"t","state":"paused","startedAt":1,"durationMs":5,"foodTypes":[],"foodSummary":"f","markCount":2,"notesExcerpt":""})",
         R"({"durationMs":5,"foodSummary":"f","foodTypes":[],"id":"k","markCount":2,"notesExcerpt":"","smokerId":"s","smokerName":"Pit","startedAt":1,"state":"unrecognized","title":"t"})"},
    });
    // A null cursor is dropped, but an empty one is kept as a value. One malformed item fails the
    // whole page instead of being skipped.
    roundtrip::check<Page<CookListItem>>({
        {"cursor null", R"({"items":[],"nextCursor":null})", R"({"items":[]})"},
        {"empty cursor", R"({"items":[],"nextCursor":""})", R"({"items":[],"nextCursor":""})"},
        {"items missing", R"({"nextCursor":"c"})", nullptr, "items"},
        {"one bad item", R"({"items":[{"id":"k"}]})", nullptr, "items[0].smokerId"},
    });
    EXPECT_FALSE(CinderlyJSON::decode<Page<CookListItem>>(R"({"items":[]})").hasMore());
    // The presence of a cursor decides, not its content: even an empty string means that there is
    // more.
    EXPECT_TRUE(CinderlyJSON::decode<Page<CookListItem>>(R"({"items":[],"nextCursor":""})").hasMore());
    roundtrip::check<ItemList<CookListItem>>({
        {"malformed item", R"({"items":[{"id":1}]})", nullptr, "items[0].id"},
    });
    // The nested cook has its own notesExcerpt, yet the entry still fails at
    // items[0].notesExcerpt, so the key is required on the entry as well and is not taken from the
    // cook.
    roundtrip::check<PreviousCooks>({
        {"no entries", R"({"foodType":"brisket","items":[]})", R"({"foodType":"brisket","items":[]})"},
        {"entry without notes", (QByteArray(R"({"foodType":"b","items":[{"cook":)") + row + R"(,"foodItems":[]}]})").constData(),
         nullptr, "items[0].notesExcerpt"},
    });
}

TEST(CookRecords, queriesBecomeItemsInAFixedOrder)
{
    EXPECT_TRUE(CookQuery{}.queryItems().isEmpty());
    CookQuery stopped;
    stopped.state = CookQuery::StateFilter::stopped;
    EXPECT_EQ(stopped.queryItems(), (QList<std::pair<QString, QString>>{{u"state"_s, u"stopped"_s}}));
    // The fields are set in the reverse of the expected order, so the list can't pass by following
    // the order of assignment. The text keeps its plain "&", as the items are not percent-encoded
    // at this point. Zero and negative times are written like any others; a time of 0 is not taken
    // for unset.
    CookQuery all;
    all.to = Timestamp{-5};
    all.from = Timestamp{0};
    all.state = CookQuery::StateFilter::active;
    all.text = u"rib & chop"_s;
    all.foodType = u"ribs"_s;
    all.smokerId = u"s"_s;
    EXPECT_EQ(all.queryItems(), (QList<std::pair<QString, QString>>{{u"smokerId"_s, u"s"_s},
                                                                     {u"foodType"_s, u"ribs"_s},
                                                                     {u"q"_s, u"rib & chop"_s},
                                                                     {u"state"_s, u"active"_s},
                                                                     {u"from"_s, u"0"_s},
                                                                     {u"to"_s, u"-5"_s}}));
    // Unlike decoding a state from JSON, this lookup has no unrecognized case to fall back on: a
    // wrong capital gives no value.
    EXPECT_EQ(fromRawValue<CookQuery::StateFilter>(u"Active"), std::nullopt);

    // Equal queries hash alike, whatever order their fields were set in.
    CookQuery same;
    same.smokerId = u"s"_s;
    same.foodType = u"ribs"_s;
    same.text = u"rib & chop"_s;
    same.state = CookQuery::StateFilter::active;
    same.from = Timestamp{0};
    same.to = Timestamp{-5};
    EXPECT_EQ(same, all);
    EXPECT_EQ(qHash(same), qHash(all));
    same.state = CookQuery::StateFilter::stopped;
    // Changing one field changes the hash, which shows that state takes part in it.
    EXPECT_NE(qHash(same), qHash(all));
}

} // namespace
