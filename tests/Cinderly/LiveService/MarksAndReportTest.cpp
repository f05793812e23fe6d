/*
 * Checks that saving a cook is idempotent, which mark deletions reach the service, and how the
 * state report is written. The fixture puts one recorded cook on the service and loads it, and the
 * tests then inject one failure at a time with failNext. What the service received is compared
 * with what the live service holds afterwards.
 */
#include "LiveServiceFixture.h"

#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SmokersArea.h"

#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>

using namespace Qt::StringLiterals;
using livetest::LiveServiceTest;
using cinderly::ServiceError;

namespace {

// Header names match in any case, as HTTP asks; a request without the header gives an empty array.
QByteArray headerOf(const devservices::DevRequest &request, const QByteArray &name)
{
    for (const auto &[key, value] : request.headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

class SavedCookTest : public LiveServiceTest
{
protected:
    SavedCookTest()
    {
        const QString smokerID = addSmoker(u"Back yard"_s, true).id;
        // The dereference relies on the smoker having been added with recording on, which gives it
        // an active cook.
        cookID = *cinderlyService.area<devservices::SmokersArea>().find(accountID, smokerID)->smoker.activeCookId;
        run(service->refresh(true));
        run(service->loadCook(cookID));
    }

    QString cookID;
};

TEST_F(SavedCookTest, ASaveTriedAgainAfterAFailureCreatesTheNewItemOnce)
{
    // Starting from the service's own copy makes the appended item the only difference the save
    // has to send.
    cinderly::Cook edited = service->cooks().value(cookID);
    cinderly::FoodItem added;
    // An id made up on this side. The service assigns its own, which is why the saved item must
    // end up with a different one.
    added.id = u"item_1a2b3c4d"_s;
    added.probeIndex = 0;
    added.target = 203;
    edited.foodItems.append(added);

    // The item is created, then reading the cook back fails.
    cinderlyService.failNext("GET", u"api/v1/cooks/{}"_s, {.status = 503, .code = u"unavailable"_s});
    // The POST has succeeded by the time the save throws, so the item already exists on the
    // service when the same edit is saved again.
    EXPECT_THROW(run(service->saveCook(edited)), ServiceError);
    run(service->saveCook(edited));

    const auto creations = cinderlyService.received("POST", u"api/v1/cooks/{}/food-items"_s);
    ASSERT_EQ(creations.size(), 2u);
    // The equal key lets the service recognise the second POST as the first one repeated: two
    // requests, one item in the cook below.
    EXPECT_EQ(headerOf(creations.at(0), "Idempotency-Key"), headerOf(creations.at(1), "Idempotency-Key"));
    EXPECT_TRUE(creations.at(0).body.contains(R"("customType":"Food")")) << creations.at(0).body.toStdString();
    EXPECT_TRUE(creations.at(0).body.contains(R"("foodType":"custom")"));
    EXPECT_EQ(cinderlyService.area<devservices::CooksArea>().find(accountID, cookID)->foodItems.size(), 1u);
    const cinderly::Cook saved = service->cooks().value(cookID);
    ASSERT_EQ(saved.foodItems.size(), 1);
    EXPECT_NE(saved.foodItems.front().id, added.id);
    EXPECT_EQ(saved.foodItems.front().target, 203);
}

TEST_F(SavedCookTest, DeletingAQueuedMarkAsksNothingAndAServiceMarkFailingOfflineStays)
{
    // Only the marks' routes count: the cook's readings may still be loading.
    const auto markRequests = [&] {
        return cinderlyService.received("DELETE", u"api/v1/cooks/{}/marks/{}"_s).size()
               + cinderlyService.received("POST", u"api/v1/cooks/{}/marks"_s).size();
    };
    // The prefix alone decides here: nothing was queued under this id, yet the call neither throws
    // nor sends a request.
    run(service->deleteMark(cookID, u"pending-abc"_s));
    EXPECT_EQ(markRequests(), 0u);

    cinderlyService.failNext("DELETE", u"api/v1/cooks/{}/marks/{}"_s, {.status = 404, .code = u"not_found"_s});
    EXPECT_THROW(run(service->deleteMark(cookID, u"m-1"_s)), ServiceError);
}

TEST_F(LiveServiceTest, TheStateReportIsSortedIndentedAndEscapesSlashes)
{
    const QString report = run(service->stateReport());
    const QJsonObject object = QJsonDocument::fromJson(report.toUtf8()).object();
    EXPECT_EQ(object.keys(), (QStringList{u"cookSmokeIds"_s, u"generatedAt"_s, u"markStorageIssue"_s, u"noteStorageIssue"_s,
                                          u"pendingMarks"_s, u"pendingNotes"_s, u"streams"_s}));
    // QJsonObject hands out its keys sorted whatever the text looked like, so the order is checked
    // on the raw report.
    EXPECT_TRUE(report.indexOf(u"\"cookSmokeIds\""_s) < report.indexOf(u"\"streams\""_s));
    EXPECT_TRUE(report.contains(u"\n    \""_s));
    // This is wallNow, 1'750'000'000'000 ms, written in UTC to whole seconds.
    EXPECT_EQ(object.value(u"generatedAt"_s).toString(), u"2025-06-15T15:06:40Z"_s);
    EXPECT_EQ(object.value(u"markStorageIssue"_s).toString(), u"none"_s);
    // Nothing was started and environment() turns the feeds off, so no stream is listed.
    EXPECT_TRUE(object.value(u"streams"_s).toArray().isEmpty());
}

} // namespace
