// The library's rows and query, and the bodies that create and change smokes.

#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Smokes/SmokeList.h"
#include "CinderlyModels/Smokes/SmokeRequests.h"
#include "CinderlyModels/RoundTrip.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;
using roundtrip::object;

namespace {

using QueryItems = QList<std::pair<QString, QString>>;

// A full row without its optional keys. The duration of 5000000000 ms doesn't fit in 32 bits, so a
// narrowed field would show up against the expected text.
const QByteArray rowKeys =
    R"("id":"s","title":"t","status":"done","headline":"h","foodTypes":[],"foodSummary":"","timeZone":"UTC","startAt":1,"endAt":2,"durationMs":5000000000,"photoCount":0,"entryCount":0,"devices":[])";

TEST(SmokeListItem, roundTripsWithoutDefaults)
{
    const char *written =
        R"({"devices":[],"durationMs":5000000000,"endAt":2,"entryCount":0,"foodSummary":"","foodTypes":[],"headline":"h","id":"s","photoCount":0,"startAt":1,"status":"done","timeZone":"UTC","title":"t"})";
    // Null and absent optional keys are both left out on writing, but an empty match is a value
    // and stays. The unknown kind sear becomes unrecognized while its name is kept. An optional
    // phase that is present must be whole: without projectedEndAt the row fails.
    roundtrip::check<SmokeListItem>({
        {"optional keys absent, long duration", object(rowKeys).c_str(), written},
        {"optional keys null", object(rowKeys + R"(,"activePhase":null,"nextPhase":null,"cover":null,"rating":null,"match":null)").c_str(), written},
        {"empty match kept", object(rowKeys + R"(,"match":"")").c_str(),
         R"({"devices":[],"durationMs":5000000000,"endAt":2,"entryCount":0,"foodSummary":"","foodTypes":[],"headline":"h","id":"s","match":"","photoCount":0,"startAt":1,"status":"done","timeZone":"UTC","title":"t"})"},
        {"phases with unknown kind", object(rowKeys + R"(,"activePhase":{"phaseId":"p1","kind":"sear","name":"Sear","startedAt":3,"projectedEndAt":4},"nextPhase":{"phaseId":"p2","kind":"rest","name":"Rest","startsAt":4})").c_str(),
         R"({"activePhase":{"kind":"unrecognized","name":"Sear","phaseId":"p1","projectedEndAt":4,"startedAt":3},"devices":[],"durationMs":5000000000,"endAt":2,"entryCount":0,"foodSummary":"","foodTypes":[],"headline":"h","id":"s","nextPhase":{"kind":"rest","name":"Rest","phaseId":"p2","startsAt":4},"photoCount":0,"startAt":1,"status":"done","timeZone":"UTC","title":"t"})"},
        {"active phase without projected end", object(rowKeys + R"(,"activePhase":{"phaseId":"p1","kind":"smoke","name":"Smoke","startedAt":3})").c_str(),
         nullptr, "activePhase.projectedEndAt"},
        {"devices null", object(QByteArray(rowKeys).replace(R"("devices":[])", R"("devices":null)")).c_str(), nullptr, "devices"},
        {"food types missing", object(QByteArray(rowKeys).replace(R"("foodTypes":[],)", "")).c_str(), nullptr, "foodTypes"},
    });
    // The row has just an id, so decoding stops at title, and the error names the row's index in
    // the page. The bad row isn't dropped to return a shorter page.
    roundtrip::check<Page<SmokeListItem>>({
        {"one bad row fails the page", R"({"items":[{"id":"s"}],"nextCursor":"c"})", nullptr, "items[0].title"},
    });
}

TEST(SmokeQuery, becomesItemsInAFixedOrder)
{
    struct Case { const char *name; SmokeQuery query; QueryItems items; };
    // The fields are set by position in the order the items come out: q, foodType, status,
    // monitored, minRating, from, to. A field that is set is sent even when its value is empty or
    // false, so monitored=false differs from no filter. Values aren't escaped or compared here:
    // the ampersand, a rating of -1 and a from later than to pass through. The time -86'400'000 is
    // 24 * 60 * 60 * 1000 ms before 1970, one day.
    const Case cases[] = {
        {"nothing set", {}, {}},
        {"text unchanged", {u" Pork Butt "_s}, {{u"q"_s, u" Pork Butt "_s}}},
        {"empty text still sent", {QString()}, {{u"q"_s, QString()}}},
        {"not monitored", {std::nullopt, std::nullopt, std::nullopt, false}, {{u"monitored"_s, u"false"_s}}},
        {"upcoming, negative rating, time before 1970",
         {std::nullopt, std::nullopt, SmokeQuery::StatusFilter::upcoming, std::nullopt, -1, Timestamp{-86'400'000}},
         {{u"status"_s, u"upcoming"_s}, {u"minRating"_s, u"-1"_s}, {u"from"_s, u"-86400000"_s}}},
        {"everything, from after to",
         {u"ribs & chops"_s, u"spare-ribs"_s, SmokeQuery::StatusFilter::done, true, 4, Timestamp{1'700'000'000'000}, Timestamp{5}},
         {{u"q"_s, u"ribs & chops"_s}, {u"foodType"_s, u"spare-ribs"_s}, {u"status"_s, u"done"_s}, {u"monitored"_s, u"true"_s},
          {u"minRating"_s, u"4"_s}, {u"from"_s, u"1700000000000"_s}, {u"to"_s, u"5"_s}}},
    };
    for (const Case &c : cases) {
        // Names the case in a failure message, since one assertion serves the whole table.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.query.queryItems(), c.items);
    }
    EXPECT_EQ(fromRawValue<SmokeQuery::StatusFilter>(u"Upcoming"), std::nullopt);
    EXPECT_EQ(allCases<SmokeQuery::StatusFilter>().back(), SmokeQuery::StatusFilter::upcoming);
    EXPECT_EQ(qHash(SmokeQuery{u"a"_s}), qHash(SmokeQuery{u"a"_s}));
}

TEST(SmokeRequests, createRequestsWriteOnlyWhatTheyCarry)
{
    // Absent members stay out of the body, except that a food without weight gets a null weight.
    // Anchor and reminders are lenient, so middle becomes unrecognized, but when is strict and
    // later fails. Leniency covers unknown strings alone: a null anchor still fails.
    roundtrip::check<CreateSmokeRequest>({
        {"plan essentials only", R"({"timeZone":"Europe/Berlin","anchor":"start","anchorAt":10})",
         R"({"anchor":"start","anchorAt":10,"timeZone":"Europe/Berlin"})"},
        {"started now with food, phases and a smoker",
         R"({"timeZone":"UTC","anchor":"end","anchorAt":10,"when":"now","foods":[{"foodType":"brisket"}],"phases":[{"kind":"smoke","plannedMs":5}],"devices":[{"kind":"smoker","smokerId":"s1"}],"reminders":"first"})",
         R"({"anchor":"end","anchorAt":10,"devices":[{"kind":"smoker","smokerId":"s1"}],"foods":[{"foodType":"brisket","weight":null}],"phases":[{"kind":"smoke","plannedMs":5}],"reminders":"first","timeZone":"UTC","when":"now"})"},
        {"unknown anchor and reminders", R"({"timeZone":"UTC","anchor":"middle","anchorAt":10,"reminders":"hourly"})",
         R"({"anchor":"unrecognized","anchorAt":10,"reminders":"unrecognized","timeZone":"UTC"})"},
        {"when other than now", R"({"timeZone":"UTC","anchor":"end","anchorAt":10,"when":"later"})", nullptr, "when"},
        {"time zone missing", R"({"anchor":"end","anchorAt":10})", nullptr, "timeZone"},
        {"anchor null", R"({"timeZone":"UTC","anchor":null,"anchorAt":10})", nullptr, "anchor"},
    });
    EXPECT_EQ(fromRawValue<CreateSmokeRequest::When>(u"now"), CreateSmokeRequest::When::now);
    EXPECT_EQ(fromRawValue<CreateSmokeRequest::When>(u"Now"), std::nullopt);
}

TEST(SmokeRequests, updatesTellAbsentFromNull)
{
    // Rating, finish and cover have three states: absent leaves the value alone, null clears it
    // and a value sets it. Reading and writing must keep them apart, or a request that changes
    // just the title could also clear the rating.
    roundtrip::check<UpdateSmokeRequest>({
        {"nothing changes", "{}", "{}"},
        {"rating, finish and cover cleared", R"({"rating":null,"finishedAt":null,"coverPhotoId":null})",
         R"({"coverPhotoId":null,"finishedAt":null,"rating":null})"},
        {"values set", R"({"rating":5,"coverPhotoId":"p","title":"t"})", R"({"coverPhotoId":"p","rating":5,"title":"t"})"},
    });
    const UpdateSmokeRequest noCover = CinderlyJSON::decode<UpdateSmokeRequest>(R"({"coverPhotoId":null})");
    // The outer optional tells whether the key was there, and isNull() whether it was null. The
    // ASSERT comes first because the next line dereferences the optional.
    ASSERT_TRUE(noCover.coverPhotoId.has_value());
    EXPECT_TRUE(noCover.coverPhotoId->isNull());
    EXPECT_FALSE(CinderlyJSON::decode<UpdateSmokeRequest>("{}").coverPhotoId.has_value());
}

TEST(SmokeRequests, copiesPhasesAndStarts)
{
    roundtrip::check<CopySmokeRequest>({
        {"essentials", R"({"anchor":"end","anchorAt":10,"timeZone":"UTC"})", R"({"anchor":"end","anchorAt":10,"timeZone":"UTC"})"},
        {"time zone missing", R"({"anchor":"end","anchorAt":10})", nullptr, "timeZone"},
    });
    const CopySmokeRequest copy{std::nullopt, ScheduleAnchor::end, Timestamp{10}, u"UTC"_s, std::nullopt};
    CopySmokeRequest reminded = copy;
    // The two requests differ in this one optional field, so equality has to include it.
    reminded.reminders = SmokeReminders::all;
    EXPECT_NE(copy, reminded);
    EXPECT_EQ(qHash(copy), qHash(CopySmokeRequest(copy)));

    // An empty list is a valid replacement and is written out, so a missing key must fail and not
    // pass for an empty list.
    roundtrip::check<ReplaceSmokePhasesRequest>({
        {"empty list", R"({"phases":[]})", R"({"phases":[]})"},
        {"phases missing", "{}", nullptr, "phases"},
    });
    // With no fields set the body is still an empty object, not null or empty text.
    EXPECT_EQ(CinderlyJSON::encode(StartSmokePhaseRequest{}), QByteArray("{}"));
    EXPECT_EQ(CinderlyJSON::encode(FinishSmokeRequest{Timestamp{1'700'000'000'000}}), QByteArray(R"({"at":1700000000000})"));
}

} // namespace
