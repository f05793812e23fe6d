/*
 * Takes the client's smoke calls through one smoke's whole life and checks each request line,
 * body, idempotency key and decoded answer. The rows of the table share the service's state: a
 * later row uses the smoke, phases and device that earlier rows made, so their order is part of
 * the test. The other tests each start with a fresh service and look at the list's query string,
 * the removal of a device, paging, and the errors for answers that don't decode. The fixture adds
 * just a smoker, whose id the table receives as its argument.
 */
#include "OperationsFixture.h"

#include "CinderlyModels/Smokes/Smoke.h"
#include "CinderlyModels/Smokes/SmokeDevice.h"
#include "CinderlyModels/Smokes/SmokeExport.h"
#include "CinderlyModels/Smokes/SmokeFood.h"
#include "CinderlyModels/Smokes/SmokeList.h"
#include "CinderlyModels/Smokes/SmokeRequests.h"

#include "DevServices/Cinderly/SmokersArea.h"
#include "DevServices/Cinderly/SmokesArea.h"

#include "Platform/Json/RawValues.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using apitest::OperationRow;
using cinderly::api::CinderlyClient;
using cinderly::api::CinderlyError;
using cinderly::api::IdempotencyKey;
using cinderly::api::PageRequest;
using cinderly::models::PhaseInput;
using cinderly::models::PhaseKind;
using cinderly::models::SmokeQuery;
using cinderly::models::Timestamp;
using testsupport::runTask;

namespace {

// In milliseconds. The request bodies in the table spell the same number out, so they have to
// change along with it.
constexpr qint64 serveAt = 1'800'000'000'000;

class SmokeOperationsTest : public apitest::OperationsTest
{
protected:
    // Put straight into the service. The addSmokeDevice row expects this smoker's id to be smk-1,
    // so it has to be the first one added.
    SmokeOperationsTest() { smokerID = service.area<devservices::SmokersArea>().addSmoker(accountID, u"Kettle"_s).id; }

    QString smokerID;
};

// Gives the first device's state as it is written in JSON. A smoke without devices gives "no
// device", because front() on an empty list is undefined.
QString deviceState(const cinderly::models::SmokeDetail &detail)
{
    return detail->devices.empty() ? u"no device"_s : platform::json::rawValue(detail->devices.front().state);
}

// One smoke's life, in the order the application goes through it: planned, changed, given a
// food and a smoker, started, finished, copied, exported and deleted.
const std::vector<OperationRow> &smokeOperationRows()
{
    // Smokes, phases, foods and devices draw their numbers from one sequence: smoke-1, phase-2,
    // phase-3, smokefood-4, device-5, smoke-6. A row added in the middle that creates one of these
    // shifts the ids that later rows name. Cooks and smokers are numbered apart, as cook-1 and
    // smk-1 show.
    static const std::vector<OperationRow> rows{
        {"createSmoke",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             cinderly::models::CreateSmokeRequest body;
             body.title = u"Pork butt"_s;
             body.timeZone = u"America/Chicago"_s;
             body.anchor = cinderly::models::ScheduleAnchor::end;
             body.anchorAt = Timestamp{serveAt};
             // The values are id, kind, name, planned milliseconds and start time. The three left
             // empty do not appear in the expected body.
             body.phases = std::vector<PhaseInput>{{std::nullopt, PhaseKind::smoke, std::nullopt, 3'600'000, std::nullopt}};
             const cinderly::models::SmokeDetail smoke = co_await client.createSmoke(body, apitest::rowKey("key-smoke-1"));
             co_return smoke.id() + u' ' + smoke.phases.front().id;
         },
         "POST /api/v1/smokes HTTP/1.1",
         QByteArray(R"({"anchor":"end","anchorAt":1800000000000,"phases":[{"kind":"smoke","plannedMs":3600000}],)"
                    R"("timeZone":"America/Chicago","title":"Pork butt"})"),
         "key-smoke-1", u"smoke-1 phase-2"_s},
        {"listSmokes",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             SmokeQuery query;
             // Finds the smoke just created because it has not been started yet, so this row has
             // to stay ahead of startSmokePhase. One smoke fits in a page of 10, so there is no
             // cursor and the answer ends in "end".
             query.status = SmokeQuery::StatusFilter::planned;
             const auto page = co_await client.listSmokes(query, PageRequest{10, std::nullopt});
             co_return page.items.front().title + (page.nextCursor ? u" more"_s : u" end"_s);
         },
         "GET /api/v1/smokes?status=planned&limit=10 HTTP/1.1", std::nullopt, {}, u"Pork butt end"_s},
        {"updateSmoke",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             cinderly::models::UpdateSmokeRequest update;
             update.title = u"Pork butt/2"_s;
             // Null is sent, to clear the rating, while fields that are not set stay out of the
             // body.
             update.rating = cinderly::models::Nullable<std::int64_t>(cinderly::models::null);
             co_return (co_await client.updateSmoke(u"smoke-1"_s, update))->title;
         },
         "PATCH /api/v1/smokes/smoke-1 HTTP/1.1", QByteArray(R"({"rating":null,"title":"Pork butt/2"})"), {}, u"Pork butt/2"_s},
        {"replaceSmokePhases",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // A phase sent with its id keeps it, and one without an id gets a new one: phase-2
             // stays and the rest becomes phase-3. The device rows below refer to both.
             const cinderly::models::ReplaceSmokePhasesRequest body{
                 {{u"phase-2"_s, PhaseKind::smoke, std::nullopt, 7'200'000, std::nullopt},
                  {std::nullopt, PhaseKind::rest, u"Rest"_s, 3'600'000, std::nullopt}}};
             const cinderly::models::SmokeDetail smoke = co_await client.replaceSmokePhases(u"smoke-1"_s, body);
             co_return smoke.phases.front().id + u' ' + smoke.phases.back().id;
         },
         "PUT /api/v1/smokes/smoke-1/phases HTTP/1.1",
         QByteArray(R"({"phases":[{"id":"phase-2","kind":"smoke","plannedMs":7200000},)"
                    R"({"kind":"rest","name":"Rest","plannedMs":3600000}]})"),
         {}, u"phase-2 phase-3"_s},
        {"createSmokeFood",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // The weight is not set here, yet the body holds "weight":null. The update in the
             // next row sends just the field that was set.
             cinderly::models::SmokeFoodInput food;
             food.foodType = u"pork-shoulder"_s;
             food.label = u"Butt"_s;
             co_return (co_await client.createSmokeFood(u"smoke-1"_s, food, apitest::rowKey("key-food-1"))).id;
         },
         "POST /api/v1/smokes/smoke-1/foods HTTP/1.1", QByteArray(R"({"foodType":"pork-shoulder","label":"Butt","weight":null})"),
         "key-food-1", u"smokefood-4"_s},
        {"updateSmokeFood",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             cinderly::models::SmokeFoodUpdate update;
             update.notes = u"bone-in"_s;
             const cinderly::models::SmokeFood food = co_await client.updateSmokeFood(u"smoke-1"_s, u"smokefood-4"_s, update);
             // The label was not part of the update, so "Butt" in the answer shows that the
             // service kept it.
             co_return food.label + u' ' + food.notes;
         },
         "PATCH /api/v1/smokes/smoke-1/foods/smokefood-4 HTTP/1.1", QByteArray(R"({"notes":"bone-in"})"), {}, u"Butt bone-in"_s},
        {"deleteSmokeFood",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             co_await client.deleteSmokeFood(u"smoke-1"_s, u"smokefood-4"_s);
             co_return u"deleted"_s;
         },
         "DELETE /api/v1/smokes/smoke-1/foods/smokefood-4 HTTP/1.1", std::nullopt, {}, u"deleted"_s},
        {"addSmokeDevice",
         [](CinderlyClient client, QString smoker) -> platform::Task<QString> {
             cinderly::models::AddSmokeDeviceRequest device;
             device.kind = cinderly::models::DeviceKind::smoker;
             device.smokerId = smoker;
             // Tied to a phase that has not started, the device is only "scheduled". Starting
             // phase-2 further down is what sets it recording.
             device.startPhaseId = u"phase-2"_s;
             const cinderly::models::SmokeDetail smoke =
                 co_await client.addSmokeDevice(u"smoke-1"_s, device, apitest::rowKey("key-device-1"));
             co_return smoke->devices.front().id + u' ' + smoke->devices.front().name + u' ' + deviceState(smoke);
         },
         "POST /api/v1/smokes/smoke-1/devices HTTP/1.1",
         QByteArray(R"({"kind":"smoker","smokerId":"smk-1","startPhaseId":"phase-2"})"), "key-device-1",
         u"device-5 Kettle scheduled"_s},
        {"updateSmokeDevice",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             cinderly::models::UpdateSmokeDeviceRequest update;
             // phase-3 exists since the replaceSmokePhases row.
             update.stopPhaseId = cinderly::models::Nullable<QString>(u"phase-3"_s);
             const cinderly::models::SmokeDetail smoke = co_await client.updateSmokeDevice(u"smoke-1"_s, u"device-5"_s, update);
             co_return smoke->devices.front().stopPhaseId.value_or(u"none"_s);
         },
         "PATCH /api/v1/smokes/smoke-1/devices/device-5 HTTP/1.1", QByteArray(R"({"stopPhaseId":"phase-3"})"), {}, u"phase-3"_s},
        {"startSmokePhase",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // 10,800,000 ms are three hours, the two of smoke and the one of rest planned above,
             // so the start falls at 1,799,989,200,000 and the plan ends at serveAt.
             const cinderly::models::StartSmokePhaseRequest start{Timestamp{serveAt - 10'800'000}};
             const cinderly::models::SmokeDetail smoke =
                 co_await client.startSmokePhase(u"smoke-1"_s, u"phase-2"_s, start, apitest::rowKey("key-start-1"));
             // The smoker records the smoke as a cook of its own.
             co_return deviceState(smoke) + u' ' + smoke->devices.front().cookId.value_or(u"no cook"_s) + u' '
                 + smoke.cooks.at(0).smokeId.value_or(QString());
         },
         "POST /api/v1/smokes/smoke-1/phases/phase-2/start HTTP/1.1", QByteArray(R"({"at":1799989200000})"), "key-start-1",
         u"recording cook-1 smoke-1"_s},
        {"stopSmokeDevice",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             const cinderly::models::SmokeDetail smoke = co_await client.stopSmokeDevice(u"smoke-1"_s, u"device-5"_s);
             // Stopping the device also stops the cook it was recording, hence "stopped" twice.
             // The cook is read with at(), which throws if the list is empty.
             co_return deviceState(smoke) + u' ' + platform::json::rawValue(smoke.cooks.at(0).state);
         },
         "POST /api/v1/smokes/smoke-1/devices/device-5/stop HTTP/1.1", std::nullopt, {}, u"stopped stopped"_s},
        {"removeSmokeDevice",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // The true asks for the recorded data to go too and appears as deleteData=true in the
             // query. RemovingADeviceAndKeepingItsDataSendsNoQuery covers false.
             co_await client.removeSmokeDevice(u"smoke-1"_s, u"device-5"_s, true);
             co_return u"removed"_s;
         },
         "DELETE /api/v1/smokes/smoke-1/devices/device-5?deleteData=true HTTP/1.1", std::nullopt, {}, u"removed"_s},
        {"finishSmoke",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             const cinderly::models::FinishSmokeRequest finish{Timestamp{serveAt}};
             const cinderly::models::SmokeDetail smoke = co_await client.finishSmoke(u"smoke-1"_s, finish, apitest::rowKey("key-finish-1"));
             co_return platform::json::rawValue(smoke->status);
         },
         "POST /api/v1/smokes/smoke-1/finish HTTP/1.1", QByteArray(R"({"at":1800000000000})"), "key-finish-1", u"done"_s},
        {"copySmoke",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             cinderly::models::CopySmokeRequest copy;
             copy.anchor = cinderly::models::ScheduleAnchor::start;
             copy.anchorAt = Timestamp{serveAt};
             copy.timeZone = u"UTC"_s;
             const cinderly::models::SmokeDetail smoke = co_await client.copySmoke(u"smoke-1"_s, copy, apitest::rowKey("key-copy-1"));
             // A copy without a source would give "smoke-6 from " with nothing after it and fail
             // on the comparison, not on an empty optional.
             co_return smoke.id() + u" from "_s + smoke.source.value_or(cinderly::models::SmokeSource{}).id;
         },
         "POST /api/v1/smokes/smoke-1/copy HTTP/1.1", QByteArray(R"({"anchor":"start","anchorAt":1800000000000,"timeZone":"UTC"})"),
         "key-copy-1", u"smoke-6 from smoke-1"_s},
        {"exportSmoke (smokeExport)",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // The title is the one set by the updateSmoke row.
             co_return (co_await client.smokeExport(u"smoke-1"_s)).smoke->title;
         },
         "GET /api/v1/smokes/smoke-1/export HTTP/1.1", std::nullopt, {}, u"Pork butt/2"_s},
        {"deleteSmoke",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // Deletes the copy and not smoke-1, which is the one smoke the test expects to find
             // afterwards.
             co_await client.deleteSmoke(u"smoke-6"_s);
             co_return u"deleted"_s;
         },
         "DELETE /api/v1/smokes/smoke-6 HTTP/1.1", std::nullopt, {}, u"deleted"_s},
    };
    return rows;
}

TEST_F(SmokeOperationsTest, EachOperationSendsItsRowAndDecodesTheAnswer)
{
    checkRows(smokeOperationRows(), smokerID);
    EXPECT_EQ(service.area<devservices::SmokesArea>().smokes().size(), 1U);
}

TEST_F(SmokeOperationsTest, TheListAsksForWhatTheQueryAndThePageSet)
{
    SmokeQuery everything;
    // The ampersand has to be sent as %26, or it would end the q parameter and start another.
    everything.text = u"rib & brisket"_s;
    everything.foodType = u"ribs"_s;
    everything.status = SmokeQuery::StatusFilter::upcoming;
    // A filter set to false still has to be sent, unlike one that is not set: the first case, with
    // nothing set, has no query at all.
    everything.monitored = false;
    everything.minRating = 4;
    everything.from = Timestamp{10};
    everything.to = Timestamp{20};
    struct ListCase
    {
        const char *name;
        SmokeQuery query;
        PageRequest page;
        QByteArray requestLine;
    };
    // A vector, not an array: GCC's optimiser takes the array's optional cursors for unset ones.
    const std::vector<ListCase> cases{
        {"nothing set", {}, {}, "GET /api/v1/smokes HTTP/1.1"},
        {"a limit alone", {}, {100, std::nullopt}, "GET /api/v1/smokes?limit=100 HTTP/1.1"},
        {"limit before cursor", {}, {100, u"c0"_s}, "GET /api/v1/smokes?limit=100&cursor=c0 HTTP/1.1"},
        {"every filter, then the page", everything, {5, u"c0"_s},
         "GET /api/v1/smokes?q=rib%20%26%20brisket&foodType=ribs&status=upcoming&monitored=false&minRating=4&from=10&to=20"
         "&limit=5&cursor=c0 HTTP/1.1"},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        runTask(client().listSmokes(each.query, each.page));
        // Compared as std::string so that a failure prints readable request lines.
        EXPECT_EQ(lastRequestLine().toStdString(), each.requestLine.toStdString());
    }
}

TEST_F(SmokeOperationsTest, RemovingADeviceAndKeepingItsDataSendsNoQuery)
{
    devservices::SmokesArea::StoredSmoke &stored = service.area<devservices::SmokesArea>().addSmoke(accountID, u"Ribs"_s);
    // The id is copied out here, and the reference into the service's storage is not used again.
    const QString smokeID = stored.smoke.id;
    cinderly::models::AddSmokeDeviceRequest device;
    device.kind = cinderly::models::DeviceKind::smoker;
    device.smokerId = smokerID;
    const QString deviceID = runTask(client().addSmokeDevice(smokeID, device, IdempotencyKey()))->devices.front().id;
    runTask(client().removeSmokeDevice(smokeID, deviceID, false));
    // False leaves the parameter out altogether instead of sending deleteData=false.
    EXPECT_EQ(lastRequestLine(), "DELETE /api/v1/smokes/" + smokeID.toUtf8() + "/devices/" + deviceID.toUtf8() + " HTTP/1.1");
}

TEST_F(SmokeOperationsTest, ThePagesOfAllSmokesEndWithThePageWithoutACursor)
{
    for (const QString &title : {u"One"_s, u"Two"_s, u"Three"_s})
        service.area<devservices::SmokesArea>().addSmoke(accountID, title);
    // With one smoke to a page, three smokes take three requests. The third page comes without a
    // cursor, and a fourth request would mean that the paging had not stopped there.
    const std::vector<cinderly::models::SmokeListItem> all = runTask(client().smokePages({}, 1).allItems(10));
    EXPECT_EQ(all.size(), 3U);
    EXPECT_EQ(service.received("GET", u"api/v1/smokes"_s).size(), 3U);
    EXPECT_EQ(lastRequestLine(), QByteArray("GET /api/v1/smokes?limit=1&cursor=c2 HTTP/1.1"));
}

TEST_F(SmokeOperationsTest, UndecodableAnswersNameWhatFailed)
{
    // The list and the export have separate ways to report a body that doesn't decode, so both are
    // made to fail in turn.
    const QString smokeID = service.area<devservices::SmokesArea>().addSmoke(accountID, u"Ribs"_s).smoke.id;
    service.failNext("GET", u"api/v1/smokes"_s, {.malformedBody = true});
    try {
        runTask(client().listSmokes({}, {}));
        ADD_FAILURE() << "a malformed page decoded";
    } catch (const CinderlyError &error) {
        // Asserted before std::get, which would throw on an error of another kind.
        ASSERT_EQ(error.kind(), CinderlyError::Kind::invalidResponse);
        EXPECT_TRUE(std::get<CinderlyError::InvalidResponse>(error.value())
                        .reason.startsWith(u"Body did not decode as Page<SmokeListItem>: "_s));
    }
    EXPECT_TRUE(events.names().contains(u"api_decode_failed"_s));

    // The list failure above has already recorded api_decode_failed, so the check at the end looks
    // just at events added from here on.
    const std::size_t eventsBefore = events.events().size();
    service.failNext("GET", u"api/v1/smokes/{}/export"_s, {.malformedBody = true});
    try {
        runTask(client().smokeExport(smokeID));
        ADD_FAILURE() << "a malformed export decoded";
    } catch (const CinderlyError &error) {
        ASSERT_EQ(error.kind(), CinderlyError::Kind::invalidResponse);
        const auto &invalid = std::get<CinderlyError::InvalidResponse>(error.value());
        // The status is still 200: the request itself succeeded, and it is the body that could not
        // be read.
        EXPECT_EQ(invalid.status, 200);
        EXPECT_FALSE(invalid.requestID.has_value());
        EXPECT_TRUE(invalid.reason.startsWith(u"Export did not decode: "_s));
        EXPECT_FALSE(invalid.reason.contains(u"this is not"_s));
    }
    // Unlike the list, a failed export is reported by the error alone and adds no
    // api_decode_failed event.
    for (std::size_t index = eventsBefore; index < events.events().size(); ++index)
        EXPECT_NE(events.events()[index].name, u"api_decode_failed"_s);
}

} // namespace
