/*
 * Runs the client's cook and account operations against a development service inside the test
 * process, checking both the request sent and the decoded answer. Two tables hold the plain cases:
 * each row has a call, the request line, body and idempotency key it should produce, and a short
 * text drawn from the answer. The rows of a table build on each other's effects, so their order
 * matters. Separate tests cover conditional reads, thinning and paging of readings, malformed
 * answers, and calls refused before anything is sent.
 */
#include "OperationsFixture.h"

#include "CinderlyAPI/Operations/Health.h"

#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Foundation/Exports.h"
#include "CinderlyModels/Live/CookComparison.h"
#include "CinderlyModels/Live/CookEvent.h"
#include "CinderlyModels/Live/CookExport.h"
#include "CinderlyModels/Live/ReadingSeries.h"
#include "CinderlyModels/Smokers/AccountDeletion.h"
#include "CinderlyModels/Smokers/Me.h"
#include "CinderlyModels/Smokers/NotificationSettings.h"
#include "CinderlyModels/Smokers/Session.h"
#include "CinderlyModels/Smokes/FoodItemRequests.h"
#include "CinderlyModels/Smokes/JournalPresets.h"
#include "CinderlyModels/Smokes/Mark.h"

#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SmokersArea.h"

#include "Support/LongRecording.h"
#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using apitest::OperationRow;
using cinderly::api::CinderlyClient;
using cinderly::api::CinderlyError;
using cinderly::api::PageRequest;
using cinderly::models::CompareResponse;
using cinderly::models::CookQuery;
using cinderly::models::TemperatureUnit;
using cinderly::models::Timestamp;
using testsupport::runTask;

namespace {

// Adds one smoker to the account before each test. As the first one it gets the id smk-1, which
// the request lines in the cook table spell out.
class CookOperationsTest : public apitest::OperationsTest
{
protected:
    CookOperationsTest() { smokerID = service.area<devservices::SmokersArea>().addSmoker(accountID, u"Kettle"_s).id; }

    QString smokerID;
};

// Rows run from top to bottom on one service. The first creates cook-1, later ones read and change
// it, and the last deletes it. Ids are numbered by creation, so a row inserted or moved can change
// the ids and states that the rows after it expect.
const std::vector<OperationRow> &cookOperationRows()
{
    static const std::vector<OperationRow> rows{
        {"startCook",
         [](CinderlyClient client, QString smoker) -> platform::Task<QString> {
             cinderly::models::StartCookRequest body;
             // Only the title is set, and the expected body has only the title: members left unset
             // are not sent.
             body.title = u"Brisket"_s;
             co_return (co_await client.startCook(smoker, body, apitest::rowKey("key-cook-1"))).id;
         },
         "POST /api/v1/smokers/smk-1/cooks HTTP/1.1", QByteArray(R"({"title":"Brisket"})"), "key-cook-1", u"cook-1"_s},
        {"listCooks",
         [](CinderlyClient client, QString smoker) -> platform::Task<QString> {
             CookQuery query;
             query.smokerId = smoker;
             query.state = CookQuery::StateFilter::active;
             // A time of zero is a real value and goes out as from=0, while the missing cursor
             // adds nothing to the query.
             query.from = Timestamp{0};
             const auto page = co_await client.listCooks(query, PageRequest{10, std::nullopt});
             co_return page.items.front().title;
         },
         "GET /api/v1/cooks?smokerId=smk-1&state=active&from=0&limit=10 HTTP/1.1", std::nullopt, {}, u"Brisket"_s},
        {"getCook",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             const cinderly::models::CookDetail detail = co_await client.getCook(u"cook-1"_s);
             co_return detail.cook.smokerId;
         },
         "GET /api/v1/cooks/cook-1 HTTP/1.1", std::nullopt, {}, u"smk-1"_s},
        {"createMark",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             cinderly::models::CreateMarkRequest mark;
             mark.kind = cinderly::models::MarkKind(u"wrapped"_s);
             mark.at = Timestamp{1000};
             co_return (co_await client.createMark(u"cook-1"_s, mark, apitest::rowKey("key-mark-1"))).id;
         },
         "POST /api/v1/cooks/cook-1/marks HTTP/1.1", QByteArray(R"({"at":1000,"kind":"wrapped"})"), "key-mark-1", u"mark-1"_s},
        {"updateMark",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             cinderly::models::UpdateMarkRequest update;
             // Nullable tells "set to null" from "not set". The explicit null is written as
             // "foodItemId":null, whereas an untouched member would be missing from the body.
             update.foodItemId = cinderly::models::Nullable<QString>(cinderly::models::null);
             update.text = u"paper"_s;
             co_return (co_await client.updateMark(u"cook-1"_s, u"mark-1"_s, update)).text;
         },
         "PATCH /api/v1/cooks/cook-1/marks/mark-1 HTTP/1.1", QByteArray(R"({"foodItemId":null,"text":"paper"})"), {}, u"paper"_s},
        {"listMarks",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // Calling front() needs a non-empty list, so this row has to stay between the one
             // that creates the mark and the one that deletes it.
             co_return (co_await client.listMarks(u"cook-1"_s)).front().kind.rawValue;
         },
         "GET /api/v1/cooks/cook-1/marks HTTP/1.1", std::nullopt, {}, u"wrapped"_s},
        {"deleteMark",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             co_await client.deleteMark(u"cook-1"_s, u"mark-1"_s);
             // The call returns nothing to decode. Reaching this line without an exception is the
             // result, so a fixed word stands for it.
             co_return u"deleted"_s;
         },
         "DELETE /api/v1/cooks/cook-1/marks/mark-1 HTTP/1.1", std::nullopt, {}, u"deleted"_s},
        {"createFoodItem",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             cinderly::models::FoodItemInput food;
             food.foodType = u"brisket"_s;
             // The new item is food-2, and the update and delete rows below address it by that id.
             co_return (co_await client.createFoodItem(u"cook-1"_s, food, apitest::rowKey("key-food-1"))).item.id;
         },
         "POST /api/v1/cooks/cook-1/food-items HTTP/1.1", std::nullopt, "key-food-1", u"food-2"_s, false},
        {"updateFoodItem",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             cinderly::models::FoodItemUpdate update;
             update.label = u"Flat"_s;
             co_return (co_await client.updateFoodItem(u"cook-1"_s, u"food-2"_s, update)).item.label;
         },
         "PATCH /api/v1/cooks/cook-1/food-items/food-2 HTTP/1.1", QByteArray(R"({"label":"Flat"})"), {}, u"Flat"_s},
        {"deleteFoodItem",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             co_await client.deleteFoodItem(u"cook-1"_s, u"food-2"_s);
             co_return u"deleted"_s;
         },
         "DELETE /api/v1/cooks/cook-1/food-items/food-2 HTTP/1.1", std::nullopt, {}, u"deleted"_s},
        {"updateCook",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             cinderly::models::UpdateCookRequest update;
             update.notes = u"low/slow"_s;
             co_return (co_await client.updateCook(u"cook-1"_s, update)).notes;
         },
         "PATCH /api/v1/cooks/cook-1 HTTP/1.1", QByteArray(R"({"notes":"low/slow"})"), {}, u"low/slow"_s},
        {"extendCook",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             const cinderly::models::Cook cook = co_await client.extendCook(u"cook-1"_s, 2);
             // Whole hours between the start and the automatic stop. One hour is 3,600,000 ms, so
             // 14 means a span of 50,400,000 ms, and integer division drops any remainder.
             co_return QString::number((cook.autoStopAt.milliseconds - cook.startedAt.milliseconds) / 3600000);
         },
         "POST /api/v1/cooks/cook-1/extend HTTP/1.1", QByteArray(R"({"hours":2})"), {}, u"14"_s},
        {"getCookSummary",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // The summary is not final while the cook runs, so this row must come before
             // stopCook.
             co_return (co_await client.getCookSummary(u"cook-1"_s)).final ? u"final"_s : u"running"_s;
         },
         "GET /api/v1/cooks/cook-1/summary HTTP/1.1", std::nullopt, {}, u"running"_s},
        {"getReadings",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // The missing end time leaves no parameter behind, and the one-minute resolution is
             // written as 1m.
             const cinderly::models::ReadingSeries series = co_await client.getReadings(
                 u"cook-1"_s, Timestamp{0}, std::nullopt, 500, cinderly::models::ReadingResolution::minute1);
             co_return series.channels.front();
         },
         "GET /api/v1/cooks/cook-1/readings?from=0&maxPoints=500&resolution=1m HTTP/1.1", std::nullopt, {}, u"pit"_s},
        {"listCookEvents",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // Zero is sent as after=0, not dropped, and the answer then begins with the event of
             // the cook's start.
             co_return (co_await client.listCookEvents(u"cook-1"_s, 0, std::nullopt)).items.front().type.rawValue;
         },
         "GET /api/v1/cooks/cook-1/events?after=0 HTTP/1.1", std::nullopt, {}, u"cook-started"_s},
        {"stopCook",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             co_return (co_await client.stopCook(u"cook-1"_s)).stoppedAt ? u"stopped"_s : u"running"_s;
         },
         "POST /api/v1/cooks/cook-1/stop HTTP/1.1", std::nullopt, {}, u"stopped"_s},
        {"exportCook",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             co_return (co_await client.cookExport(u"cook-1"_s)).cook.id;
         },
         "GET /api/v1/cooks/cook-1/export?format=json HTTP/1.1", std::nullopt, {}, u"cook-1"_s},
        {"listPreviousCooks",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // The space in the food type must be sent as %20. No cook here is of pork butt, so
             // the list is empty, but the answer still repeats the food type: "pork butt 0".
             const auto previous = co_await client.listPreviousCooks(u"pork butt"_s, u"cook-9"_s, 5);
             co_return previous.foodType + u' ' + QString::number(previous.items.size());
         },
         "GET /api/v1/cooks/previous?foodType=pork%20butt&excludeCookId=cook-9&limit=5 HTTP/1.1", std::nullopt, {},
         u"pork butt 0"_s},
        {"compareCooks",
         [](CinderlyClient client, QString smoker) -> platform::Task<QString> {
             // Locals: GCC 12 mishandles braced temporaries inside a co_await expression.
             const cinderly::models::StartCookRequest second;
             // Comparing needs a second cook. The rows above have started just one, so this
             // becomes cook-2, the id used in the next line.
             co_await client.startCook(smoker, second, apitest::rowKey("key-cook-2"));
             const QStringList ids{u"cook-1"_s, u"cook-2"_s};
             // The unrecognized alignment is sent as on-smoker. The ids travel as one parameter
             // joined by an encoded comma, %2C, and the missing maximum is left out.
             const CompareResponse comparison =
                 co_await client.compareCooks(ids, CompareResponse::Alignment::unrecognized, std::nullopt, TemperatureUnit::celsius);
             co_return QString::number(comparison.cooks.size());
         },
         "GET /api/v1/cooks/compare?ids=cook-1%2Ccook-2&align=on-smoker&unit=C HTTP/1.1", std::nullopt, {}, u"2"_s},
        {"deleteCook",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // Must stay last, since nearly all the rows above address cook-1.
             co_await client.deleteCook(u"cook-1"_s);
             co_return u"deleted"_s;
         },
         "DELETE /api/v1/cooks/cook-1 HTTP/1.1", std::nullopt, {}, u"deleted"_s},
    };
    return rows;
}

TEST_F(CookOperationsTest, EachOperationSendsItsRowAndDecodesTheAnswer)
{
    checkRows(cookOperationRows(), smokerID);
}

TEST_F(CookOperationsTest, JournalPresetsAreReadOnlyWhenTheyChanged)
{
    // Without a tag the read is unconditional: no If-None-Match goes out and the presets come back
    // with their own tag.
    const auto first = runTask(client().getJournalPresets(std::nullopt));
    EXPECT_TRUE(lastHeader("If-None-Match").isEmpty());
    ASSERT_TRUE(first.isModified());
    EXPECT_FALSE(first.value()->markPresets.empty());
    // Sending that tag back lets the service answer that nothing changed, and the result then
    // reports itself as not modified.
    const auto second = runTask(client().getJournalPresets(first.etag()));
    EXPECT_EQ(lastRequestLine(), QByteArray("GET /api/v1/journal/presets HTTP/1.1"));
    EXPECT_EQ(lastHeader("If-None-Match"), first.etag()->toUtf8());
    EXPECT_FALSE(second.isModified());

    // Spoils the answer to the next GET of this path. The read below passes no tag, so it expects
    // a full body and has to decode it.
    service.failNext("GET", u"api/v1/journal/presets"_s, {.malformedBody = true});
    try {
        runTask(client().getJournalPresets(std::nullopt));
        FAIL() << "malformed presets decoded";
    } catch (const CinderlyError &error) {
        // std::get throws if the error holds another alternative, so a different kind of failure
        // cannot pass here unnoticed.
        const auto &invalid = std::get<CinderlyError::InvalidResponse>(error.value());
        EXPECT_TRUE(invalid.reason.startsWith(u"Presets did not decode: "_s));
        EXPECT_TRUE(invalid.requestID.has_value());
    }
}

TEST_F(CookOperationsTest, ReadingsRecordedIntoTheActiveCookComeBackAsASeries)
{
    // The cook has to be running before the reading is recorded, because the reading is filed by
    // smoker and lands in that smoker's active cook.
    const QString cookID = runTask(client().startCook(smokerID, {}, cinderly::api::IdempotencyKey())).id;
    cinderly::models::Reading reading;
    reading.receivedAt = Timestamp::now();
    reading.grill = 225;
    reading.probes = {{u"p1"_s, true, 140.0, 203.0}};
    service.area<devservices::CooksArea>().record(smokerID, reading);
    // With every option missing, the path must end at /readings with no query string.
    const auto series = runTask(client().getReadings(cookID, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_EQ(lastRequestLine(), "GET /api/v1/cooks/" + cookID.toUtf8() + "/readings HTTP/1.1");
    // The pit comes first, followed by the probes under their own ids.
    EXPECT_EQ(series.channels, (std::vector<QString>{u"pit"_s, u"p1"_s}));
    ASSERT_EQ(series.points.size(), 1u);
    // Probe values line up with the channels after the pit. Of the probe's two numbers the series
    // carries 140, not 203.
    EXPECT_EQ(series.points.front().probes, (std::vector<std::optional<double>>{140.0}));
}

// Three days of readings with four probes, when sent whole, pass what a client takes in one answer
// (here one every 10 seconds, a tenth of a recording's). Asked with a maximum, as the application
// asks, they come thinned to it in one answer; asked for every reading, in pages of which each says
// where the next starts, and together they hold each reading once, in order.
TEST_F(CookOperationsTest, ALongRecordingComesThinnedToTheMaximumAskedForOrInPagesThatFollowOnEachOther)
{
    const QString cookID = runTask(client().startCook(smokerID, {}, cinderly::api::IdempotencyKey())).id;
    // A reference into the service's own storage: what is written through it is what the following
    // requests read. It replaces three days of real recording.
    devservices::CooksArea::StoredCook &stored = *service.area<devservices::CooksArea>().find(accountID, cookID);
    const Timestamp start{Timestamp::now().milliseconds - 72 * 3'600'000};
    stored.cook.startedAt = start;
    // 72 hours at one reading every 10 seconds is 25,920 intervals, far more than one page holds.
    stored.readings = apitest::longRecording(start, 72, 4, 10);

    const auto thinned = runTask(client().getReadings(cookID, std::nullopt, std::nullopt, 500, std::nullopt));
    // Three days are 259,200 seconds, so 500 points need steps of at least 518.4 seconds. Steps of
    // 600 seconds give 432 intervals, which lies between the two bounds.
    EXPECT_LE(thinned.points.size(), 500u);
    EXPECT_GE(thinned.points.size(), 400u);
    EXPECT_EQ(thinned.resolutionMs, 600'000);
    EXPECT_FALSE(thinned.nextFrom);
    ASSERT_EQ(thinned.probeChannels().size(), 4u);
    // Each point is the mean of the readings of its ten minutes: probe 1 warms a degree an hour.
    const cinderly::models::SeriesPoint &first = thinned.points.front();
    EXPECT_EQ(first.t, start.milliseconds);
    // Ten minutes hold 60 readings at 10 seconds apart.
    EXPECT_EQ(first.n, 60);
    EXPECT_EQ(first.grill, 225);
    ASSERT_TRUE(first.probes.at(0));
    // Those readings lie 0 to 590 seconds after the start, 295 on average. From 40 degrees, at one
    // degree an hour, the mean is 40 + 295/3600, about 40.08.
    EXPECT_NEAR(*first.probes.at(0), 40 + 295.0 / 3600, 1e-9);

    const auto minutes = runTask(client().getReadings(cookID, std::nullopt, std::nullopt, std::nullopt,
                                                      cinderly::models::ReadingResolution::minute1));
    EXPECT_EQ(minutes.resolutionMs, 60'000);
    // 72 hours have 4,320 minutes, and the reading exactly at the end opens one more. All of them
    // fit in one answer, so no next page is named.
    EXPECT_EQ(minutes.points.size(), 72u * 60 + 1);
    EXPECT_FALSE(minutes.nextFrom);

    std::optional<Timestamp> from;
    std::vector<std::int64_t> times;
    int pages = 0;
    // The first request has no start time. Each later one starts where the page before said to,
    // and a page that names no next start ends the loop.
    do {
        const auto page = runTask(client().getReadings(cookID, from, std::nullopt, std::nullopt, std::nullopt));
        ASSERT_LE(page.points.size(), 10'000u);
        for (const cinderly::models::SeriesPoint &point : page.points)
            times.push_back(point.t);
        from = page.nextFrom;
        // Guards against a service whose next start never advances: the test fails at the fortieth
        // page instead of looping forever.
        ASSERT_LT(++pages, 40);
    } while (from);
    // Sizes are compared first so that the indexing below stays in range. Together the two checks
    // catch a reading lost, repeated or out of order where two pages meet.
    ASSERT_EQ(times.size(), stored.readings.size());
    for (std::size_t index = 0; index < times.size(); ++index)
        ASSERT_EQ(times[index], stored.readings[index].receivedAt.milliseconds) << index;

    // A comparison has no pages: its series keep within the maximum, or within a page without one.
    const QString otherID = runTask(client().startCook(service.area<devservices::SmokersArea>().addSmoker(accountID, u"Patio"_s).id, {},
                                                       cinderly::api::IdempotencyKey()))
                                .id;
    // The long recording is named first, so at(0) is its series. The other cook belongs to a
    // second smoker and has no readings added.
    const auto compared = runTask(client().compareCooks({cookID, otherID}, CompareResponse::Alignment::start, 200, std::nullopt));
    EXPECT_LE(compared.cooks.at(0).points.size(), 200u);
    const auto whole = runTask(client().compareCooks({cookID, otherID}, CompareResponse::Alignment::start, std::nullopt, std::nullopt));
    EXPECT_LE(whole.cooks.at(0).points.size(), 10'000u);
    // The lower bound shows that leaving out the maximum does not thin the series to a few hundred
    // points. One point a minute, for instance, would give 4,321.
    EXPECT_GE(whole.cooks.at(0).points.size(), 4'000u);
}

TEST_F(CookOperationsTest, ComparingTakesTwoToFourCooksAndSendsNothingOtherwise)
{
    // One id and five ids lie just outside the permitted range of two to four.
    for (const QStringList &ids : {QStringList{u"a"_s}, QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}}) {
        // The count is taken before the call and compared after it, which proves that the client
        // refused by itself, without a request. The made-up ids therefore never reach the service.
        const std::size_t before = service.received().size();
        try {
            runTask(client().compareCooks(ids, CompareResponse::Alignment::start, std::nullopt, std::nullopt));
            FAIL() << "compared " << ids.size();
        } catch (const CinderlyError &error) {
            ASSERT_EQ(error.kind(), CinderlyError::Kind::invalidRequest);
            EXPECT_EQ(std::get<CinderlyError::InvalidRequest>(error.value()).text, u"Compare takes 2 to 4 smokes."_s);
        }
        EXPECT_EQ(service.received().size(), before);
    }
}

TEST_F(CookOperationsTest, AnExportThatIsNotACookExportFailsWithoutAnEvent)
{
    const QString cookID = runTask(client().startCook(smokerID, {}, cinderly::api::IdempotencyKey())).id;
    // The braces match any cook id in the path.
    service.failNext("GET", u"api/v1/cooks/{}/export"_s, {.malformedBody = true});
    try {
        runTask(client().cookExport(cookID));
        FAIL() << "a malformed export decoded";
    } catch (const CinderlyError &error) {
        ASSERT_EQ(error.kind(), CinderlyError::Kind::invalidResponse);
        const auto &invalid = std::get<CinderlyError::InvalidResponse>(error.value());
        // The HTTP exchange itself succeeded with 200, and it is the decoding afterwards that
        // fails. Unlike the presets failure above, this error carries no request id.
        EXPECT_EQ(invalid.status, 200);
        EXPECT_FALSE(invalid.requestID.has_value());
        EXPECT_TRUE(invalid.reason.startsWith(u"Export did not decode: "_s));
    }
    // The failure reaches the caller as an exception only, and the event log must not gain a
    // decoding event for it.
    EXPECT_FALSE(events.names().contains(u"api_decode_failed"_s));
}

TEST_F(CookOperationsTest, ACsvExportAsksForAZip)
{
    const QString cookID = runTask(client().startCook(smokerID, {}, cinderly::api::IdempotencyKey())).id;
    // The call is expected to throw, but only after its request has gone out, so the request line
    // and Accept header can still be checked.
    EXPECT_THROW(runTask(client().exportCook(cookID, cinderly::models::ExportFormat::csv)), CinderlyError);
    EXPECT_EQ(lastRequestLine(), "GET /api/v1/cooks/" + cookID.toUtf8() + "/export?format=csv HTTP/1.1");
    EXPECT_EQ(lastHeader("Accept"), QByteArray("application/zip"));
    // A format that is not recognized asks for JSON, not for a zip.
    EXPECT_THROW(runTask(client().exportCook(cookID, cinderly::models::ExportFormat::unrecognized)), CinderlyError);
    EXPECT_EQ(lastHeader("Accept"), QByteArray("application/json"));
}

using AccountOperationsTest = apitest::OperationsTest;

// These rows also share one account and depend on their order: the unit set by updateSettings is
// read back by getMe, the email address must be stored before it is verified and read, and
// deleting the account comes last.
const std::vector<OperationRow> &accountOperationRows()
{
    static const std::vector<OperationRow> rows{
        {"getSession",
         [](CinderlyClient client, QString) -> platform::Task<QString> { co_return (co_await client.getSession()).accountId; },
         "GET /api/v1/session HTTP/1.1", std::nullopt, {}, u"=account"_s},
        {"updateSettings",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             cinderly::models::SettingsUpdate update;
             update.unit = TemperatureUnit::celsius;
             // The time zone was not part of the update, so getting it back shows that the answer
             // holds the full settings and not just the changed member.
             co_return (co_await client.updateSettings(update)).timeZone;
         },
         "PATCH /api/v1/me/settings HTTP/1.1", QByteArray(R"({"unit":"C"})"), {}, u"UTC"_s},
        {"getMe",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             co_return (co_await client.getMe()).settings.unit == TemperatureUnit::celsius ? u"C"_s : u"F"_s;
         },
         "GET /api/v1/me HTTP/1.1", std::nullopt, {}, u"C"_s},
        {"updateNotificationSettings",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             cinderly::models::NotificationSettingsUpdate update;
             // The second member is missing and so is left out of the body, which holds the
             // address alone.
             update.email = cinderly::models::NotificationSettingsUpdate::Email{u"ada@example.com"_s, std::nullopt};
             co_return (co_await client.updateNotificationSettings(update)).email.address.value_or(QString());
         },
         "PUT /api/v1/me/notifications HTTP/1.1", QByteArray(R"({"email":{"address":"ada@example.com"}})"), {},
         u"ada@example.com"_s},
        {"verifyAlertEmail",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             co_return (co_await client.verifyAlertEmail(u"123456"_s)).email.verified ? u"verified"_s : u"not verified"_s;
         },
         "POST /api/v1/me/notifications/email/verify HTTP/1.1", QByteArray(R"({"code":"123456"})"), {}, u"verified"_s},
        {"getNotificationSettings",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             co_return (co_await client.getNotificationSettings()).email.address.value_or(QString());
         },
         "GET /api/v1/me/notifications HTTP/1.1", std::nullopt, {}, u"ada@example.com"_s},
        {"deleteAccount",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // The caller passes no argument: the client itself adds the confirmation that the
             // body must contain.
             co_return (co_await client.deleteAccount()).deleted ? u"deleted"_s : u"kept"_s;
         },
         "DELETE /api/v1/me HTTP/1.1", QByteArray(R"({"confirm":"DELETE"})"), {}, u"deleted"_s},
    };
    return rows;
}

TEST_F(AccountOperationsTest, EachOperationSendsItsRowAndDecodesTheAnswer)
{
    // A copy, because the shared table is const and the account id belongs to the fixture. It goes
    // into the first row, so getSession has to stay at the front of the table.
    std::vector<OperationRow> rows = accountOperationRows();
    rows.front().answer = accountID;
    checkRows(rows, {});
}

TEST_F(AccountOperationsTest, TheHealthCheckGoesOutsideTheVersionedTreeWithoutACredential)
{
    EXPECT_TRUE(runTask(client().getHealth()).ok);
    EXPECT_EQ(lastRequestLine(), QByteArray("GET /api/health HTTP/1.1"));
    EXPECT_TRUE(lastHeader("Authorization").isEmpty());
}

TEST_F(AccountOperationsTest, AWrongVerificationCodeIsTheServicesRefusal)
{
    cinderly::models::NotificationSettingsUpdate update;
    update.email = cinderly::models::NotificationSettingsUpdate::Email{u"ada@example.com"_s, true};
    // An address is stored first, so that the refusal below concerns the code and not a missing
    // address.
    runTask(client().updateNotificationSettings(update));
    try {
        runTask(client().verifyAlertEmail(u"000001"_s));
        FAIL() << "a wrong code verified";
    } catch (const CinderlyError &error) {
        EXPECT_EQ(error.code(), u"invalid_code"_s);
    }
    // The code travels as text, so its leading zeros survive. Sent as a number it would shrink to
    // 1.
    EXPECT_EQ(service.received().back().body, QByteArray(R"({"code":"000001"})"));
}

} // namespace
