/*
 * Checks how smokes are read: loading one, walking the pages of the list, searching, and finding
 * the smoke that belongs to a cook. The fixture's store records its merges and pending counts, so
 * the tests can tell whether and with what it was written. The last test needs no fixture: it
 * compares create requests by value, the comparison that decides whether a repeated create reuses
 * its key.
 */
#include "SmokeServiceFixture.h"

#include "Cinderly/SmokeService/CopyAttempt.h"

#include "CinderlyAPI/Core/RetryKeys.h"
#include "CinderlyModels/Foundation/CookLists.h"
#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "TesselCore/TesselLogger.h"

#include "Platform/Tasks/TaskHandle.h"

#include <QtCore/qurlquery.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace models = cinderly::models;
using smoketest::SmokeServiceTest;

namespace {

using LoadingTest = SmokeServiceTest;

TEST_F(LoadingTest, ConcurrentLoadsOfOneSmokeShareOneRequestAndItsFailure)
{
    const QString id = addServiceSmoke(u"Brisket"_s);
    cinderlyService.failNext("GET", u"api/v1/smokes/"_s + id, {.status = 404, .code = u"not_found"_s});
    // Both loads start before either is awaited, so the second joins the request already under
    // way. Only one failure is queued, and both callers still get it.
    auto first = platform::launch(smokes.get(), smokes->loadSmoke(id));
    auto second = platform::launch(smokes.get(), smokes->loadSmoke(id));
    ASSERT_TRUE(waitFor([&] { return first.isFinished() && second.isFinished(); }));
    EXPECT_EQ(requestCount("GET", u"api/v1/smokes/"_s + id), 1u);
    EXPECT_THROW(first.result(), cinderly::ServiceError);
    EXPECT_THROW(second.result(), cinderly::ServiceError);

    const cinderly::Smoke loaded = loadIntoStore(id);
    // The failed load is not kept: a later one sends a new request, the second in total.
    EXPECT_EQ(requestCount("GET", u"api/v1/smokes/"_s + id), 2u);
    EXPECT_TRUE(loaded.isLoaded);
    EXPECT_EQ(loaded.title, u"Brisket"_s);
}

TEST_F(LoadingTest, AFullReloadWalksPagesUntilFiveHundredAPartialOneTakesOnePage)
{
    struct Row { const char *name; int smokes; bool all; std::size_t pages; qsizetype merged; };
    // A page holds 100 smokes, so 230 take three pages (100 + 100 + 30). With 1000 the walk stops
    // after five pages, and 500 are merged.
    const Row rows[] = {
        {"230 smokes", 230, true, 3, 230},
        {"1000 smokes", 1000, true, 5, 500},
        {"partial", 230, false, 1, 100},
    };
    // Shared by the rows, which use one service: the second adds the missing 770, the third adds
    // none and lists the first page of 1000. Request counts add up as well, so each row compares
    // with the count before its call.
    int made = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        for (; made < row.smokes; ++made)
            addServiceSmoke(u"Smoke "_s + QString::number(made));
        const std::size_t before = requestCount("GET", u"api/v1/smokes"_s);
        run(smokes->listSmokes(row.all));
        EXPECT_EQ(requestCount("GET", u"api/v1/smokes"_s) - before, row.pages);
        ASSERT_FALSE(smokeStore.merges.empty());
        EXPECT_EQ(smokeStore.merges.back().smokes.size(), row.merged);
        EXPECT_EQ(smokeStore.merges.back().replacingAll, row.all);
        EXPECT_FALSE(smokeStore.merges.back().smokes.front().isLoaded);
    }
}

TEST_F(LoadingTest, AListThatNeverEndsStopsAtACursorSentBeforeOrAnEmptyPage)
{
    struct Row { const char *name; bool emptyPages; std::size_t requests; };
    // In the first row page two repeats c1, the cursor just sent, and the walk ends. In the
    // second, page one holds an item and page two is empty, which ends it although its cursor is
    // new. Both take two requests.
    for (const Row &row : {Row{"same cursor again", false, 2}, Row{"empty pages with new cursors", true, 2}}) {
        SCOPED_TRACE(row.name);
        int served = 0;
        cinderlyService.route("GET", u"api/v1/smokes"_s, devservices::CinderlyDevService::Access::signedIn,
                              [&](const devservices::CinderlyCall &call) {
                                  models::Page<models::SmokeListItem> page;
                                  if (!row.emptyPages || served == 0) {
                                      models::SmokeListItem item;
                                      item.id = u"s"_s + QString::number(served);
                                      page.items.push_back(item);
                                  }
                                  page.nextCursor = row.emptyPages ? u"c"_s + QString::number(served) : u"c1"_s;
                                  ++served;
                                  return call.record(page);
                              });
        run(smokes->listSmokes(true));
        EXPECT_EQ(served, int(row.requests));
    }
}

TEST_F(LoadingTest, AFailingPageLeavesTheStoreAlone)
{
    addServiceSmoke(u"One"_s);
    cinderlyService.failNext("GET", u"api/v1/smokes"_s, {.status = 500});
    EXPECT_FALSE(failureText([&] { run(smokes->listSmokes(true)); }).isEmpty());
    EXPECT_TRUE(smokeStore.merges.empty());
}

TEST_F(LoadingTest, ASearchSendsTheFirstFiftyCharacters)
{
    addServiceSmoke(u"Brisket"_s);
    const QString text = QString(80, u'x');
    run(smokes->smokeIDs(text));
    const auto sent = cinderlyService.received("GET", u"api/v1/smokes"_s);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back().query.queryItemValue(u"q"_s), QString(50, u'x'));
}

TEST_F(LoadingTest, TheSmokeOfACookFromTheStoreTheCacheOrTheService)
{
    cinderly::Smoke held;
    held.id = u"stored"_s;
    cinderly::SmokeDevice device;
    device.cookID = u"c-stored"_s;
    held.devices.append(device);
    // Put into the store alone: the service was given no such smoke, so the answer has to come
    // from the store. The cached pair below is likewise known only to the cache.
    smokeStore.smokes.insert(held.id, held);
    EXPECT_EQ(run(smokes->smokeID(u"c-stored"_s)), u"stored"_s);

    service->rememberSmokeOfCook(u"c-cached"_s, u"cached"_s);
    EXPECT_EQ(run(smokes->smokeID(u"c-cached"_s)), u"cached"_s);

    const models::Smoker &smoker = addSmoker(u"Pit"_s, false);
    const QString cookID = cinderlyService.area<devservices::CooksArea>().startCook(accountID, smoker.id)->cook.id;
    // The cook was started without a smoke. The answer is none, and it leaves no entry among the
    // remembered cooks.
    EXPECT_EQ(run(smokes->smokeID(cookID)), std::nullopt);
    EXPECT_FALSE(service->cookSmokeIDs().contains(cookID));
    // A cook the service does not know: none.
    EXPECT_EQ(run(smokes->smokeID(u"unknown"_s)), std::nullopt);
}

TEST_F(LoadingTest, PendingCountFollowsTheQueue)
{
    // The store starts at 3 while the queue is empty, so publishing sets it to 0. Publishing the
    // same count again must not write to the store.
    smokeStore.setPendingNoteCount(3);
    smokes->publishPendingNoteCount();
    EXPECT_EQ(smokeStore.pendingNoteCount(), 0);
    const std::size_t writes = smokeStore.pendingCounts.size();
    smokes->publishPendingNoteCount();
    EXPECT_EQ(smokeStore.pendingCounts.size(), writes);
}

// Two requests are one attempt exactly when they are equal; a start-now request is remembered
// without the moment it was made.
TEST(CreateAttempts, SameAttemptByValue)
{
    models::CreateSmokeRequest base;
    base.timeZone = u"Europe/Berlin"_s;
    base.anchor = models::ScheduleAnchor::end;
    base.anchorAt = models::Timestamp{1000};
    // The weight is 0.0 so that a row can turn it into -0.0: the two have different bits but
    // compare equal, and have to count as the same attempt.
    base.foods = std::vector<models::SmokeFoodInput>{models::SmokeFoodInput{u"brisket"_s, {}, {}, models::Weight{0.0, {}}, {}}};
    models::PhaseInput phase;
    phase.kind = models::PhaseKind::smoke;
    phase.plannedMs = 60'000;
    base.phases = std::vector<models::PhaseInput>{phase};

    // Each row changes a copy of base; same tells whether the copy must get the key of the
    // original. An absent value and a null one count as different.
    struct Row { const char *name; std::function<void(models::CreateSmokeRequest &)> change; bool same; };
    const std::vector<Row> rows{
        {"identical", [](auto &) {}, true},
        {"negative zero weight", [](auto &r) { (*r.foods)[0].weight->value = -0.0; }, true},
        {"another weight", [](auto &r) { (*r.foods)[0].weight->value = 0.5; }, false},
        {"planned at another time", [](auto &r) { r.anchorAt = models::Timestamp{2000}; }, false},
        {"phase start null, not absent", [](auto &r) { (*r.phases)[0].startedAt = models::Nullable<models::Timestamp>(); }, false},
        {"no foods list rather than an empty one", [](auto &r) { r.foods.reset(); }, false},
        {"a rating", [](auto &r) { r.rating = 4; }, false},
        {"start now", [](auto &r) { r.when = models::CreateSmokeRequest::When::now; }, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // New for each row, so no attempt of an earlier row can match. Both attempts use the same
        // moment, which keeps elapsed time out of the comparison.
        cinderly::api::RetryKeys<models::CreateSmokeRequest> keys(3600s);
        const auto now = std::chrono::system_clock::time_point{};
        const auto first = keys.attempt(base, now, cinderly::createMatchingKey(base));
        models::CreateSmokeRequest other = base;
        row.change(other);
        const auto second = keys.attempt(other, now, cinderly::createMatchingKey(other));
        EXPECT_EQ(first.key == second.key, row.same);
    }

    models::CreateSmokeRequest startNow = base;
    startNow.when = models::CreateSmokeRequest::When::now;
    models::CreateSmokeRequest aMinuteLater = startNow;
    // 61'000 against 1'000 is one minute in milliseconds. The matching keys are equal all the
    // same, which lets a start-now create be retried later under its first key.
    aMinuteLater.anchorAt = models::Timestamp{61'000};
    EXPECT_EQ(cinderly::createMatchingKey(startNow), cinderly::createMatchingKey(aMinuteLater));
}

} // namespace
