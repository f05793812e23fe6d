/*
 * Exercises the promo model's load cycle: fetching the app list, keeping it with its tag and time
 * in the user defaults, and starting again from what was kept. The fixture owns the service, the
 * defaults and the current time, and the tests make models on top of them, so a second model over
 * the same defaults behaves like a restarted program. What a load did is read from the model's own
 * state, the stored JSON and the requests the service received.
 */
#include "TesselPromo/PromoModel.h"

#include "TesselTransport/TesselClientBodies.h"
#include "TesselTransport/URLSessionTransport.h"

#include "TesselCore/ReferenceDate.h"

#include "Platform/UserDefaults.h"

#include "DevServices/Tessel/AppsArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "PromoTestSupport.h"

#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

using namespace std::chrono;
using namespace Qt::StringLiterals;

namespace {

using tessel::PromoModel;

const QString cacheKey = u"Tessel.otherApps"_s;

class PromoModelTest : public ::testing::Test
{
protected:
    // The clock callback reads now from the fixture whenever it is called, so moving now also
    // affects a model that already exists.
    std::unique_ptr<PromoModel> makeModel(bool hidesThisProject = false)
    {
        return std::make_unique<PromoModel>(promotest::devClient(service), defaults, cacheKey, hidesThisProject,
                                            [this] { return now; });
    }

    qsizetype requests() const { return qsizetype(service.received("GET", u"apps"_s).size()); }
    QJsonObject storedCache() const
    {
        return QJsonDocument::fromJson(defaults->stringValue(cacheKey).value_or(QString()).toUtf8()).object();
    }

    devservices::TesselDevService service;
    std::shared_ptr<platform::UserDefaults> defaults = std::make_shared<platform::UserDefaults>();
    // The quarter second would expose a cache that stores whole seconds, because the restored time
    // must come within a microsecond of this one.
    system_clock::time_point now = sys_days(year(2026) / 3 / 14) + hours(9) + milliseconds(250);
};

TEST_F(PromoModelTest, FirstLoadThenCachedStartThenUnchanged)
{
    auto model = makeModel();
    EXPECT_TRUE(model->visibleApps().isEmpty());
    EXPECT_TRUE(model->isPending());
    EXPECT_EQ(model->updatedAt(), std::nullopt);

    promotest::runTask(model->load());
    const auto &catalogue = service.area<devservices::AppsArea>().apps();
    EXPECT_EQ(model->apps(), catalogue);
    EXPECT_FALSE(model->isPending());
    EXPECT_EQ(model->updatedAt(), now);
    ASSERT_TRUE(model->etag());
    const QJsonObject cache = storedCache();
    EXPECT_EQ(cache.value(u"etag"_s).toString(), *model->etag());
    EXPECT_EQ(cache.value(u"apps"_s).toArray().size(), catalogue.size());
    EXPECT_DOUBLE_EQ(cache.value(u"loadedAt"_s).toDouble(), tessel::secondsSinceReferenceDate(now));

    // The next start shows the list before any request, dated by the cache.
    const auto loadedAt = now;
    // The first model is gone before the next is made, so the list and tag can reach the new one
    // only through the defaults.
    model.reset();
    now += hours(5);
    auto restarted = makeModel();
    EXPECT_EQ(restarted->apps(), catalogue);
    EXPECT_FALSE(restarted->isPending());
    // Stored as seconds in a double: the time comes back to well within a microsecond.
    ASSERT_TRUE(restarted->updatedAt());
    EXPECT_LT(abs(*restarted->updatedAt() - loadedAt), microseconds(1));
    EXPECT_EQ(requests(), 1);

    promotest::runTask(restarted->load());
    EXPECT_EQ(service.received("GET", u"apps"_s).back().header("If-None-Match"), restarted->etag()->toUtf8());
    // The unchanged answer moves the model's own time forward by five hours, even though the
    // stored time stays at the first load.
    EXPECT_EQ(restarted->updatedAt(), now);
    // A 304 leaves the stored list and its time alone.
    EXPECT_EQ(storedCache(), cache);
}

TEST_F(PromoModelTest, ConcurrentLoadsShareOneRequest)
{
    auto model = makeModel();
    QSignalSpy phases(model.get(), &PromoModel::phaseChanged);
    bool firstDone = false;
    bool secondDone = false;
    platform::launchDetached([&]() -> platform::Task<void> {
        co_await model->load();
        firstDone = true;
    });
    // Runs the first load up to its wait for the network. The checks below need a load in
    // progress, and the second call needs one to join.
    platform::runPendingTasks();
    EXPECT_TRUE(model->isLoading());
    EXPECT_TRUE(model->isPending());
    platform::launchDetached([&]() -> platform::Task<void> {
        co_await model->load();
        secondDone = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstDone && secondDone; }, 10000));
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(phases.count(), 2); // loading, then settled
}

TEST_F(PromoModelTest, FailuresKeepTheListAndTheDateOfTheFirstFailure)
{
    auto fresh = makeModel();
    service.failNext("GET", u"apps"_s, {.status = 503});
    promotest::runTask(fresh->load());
    EXPECT_TRUE(fresh->lastLoadFailed());
    EXPECT_FALSE(fresh->isPending());
    // With no earlier success there is no date to report, but a failed first load still ends the
    // pending state.
    EXPECT_EQ(fresh->updatedAt(), std::nullopt);

    promotest::runTask(fresh->load());
    // Two failures follow this success, an hour later. The date must stay at the success through
    // both, which shows that the second failure carries on the date kept by the first.
    const auto loadedAt = now;
    ASSERT_FALSE(fresh->apps().isEmpty());
    now += hours(1);
    service.failNext("GET", u"apps"_s, {.status = 502});
    promotest::runTask(fresh->load());
    service.failNext("GET", u"apps"_s, {.status = 500});
    promotest::runTask(fresh->load());
    EXPECT_TRUE(fresh->lastLoadFailed());
    EXPECT_EQ(fresh->updatedAt(), loadedAt);
    EXPECT_EQ(std::get<PromoModel::Settled>(fresh->phase()).outcome, PromoModel::Outcome(PromoModel::Failed{loadedAt}));
    EXPECT_FALSE(fresh->apps().isEmpty());
}

TEST_F(PromoModelTest, AnswerWithoutTagClearsItAndTheNextRequestIsUnconditional)
{
    auto model = makeModel();
    promotest::runTask(model->load());
    ASSERT_TRUE(model->etag());
    // Takes over the path for the rest of the test. The answer has no ETag header, so the tag from
    // the first load has to go from both the model and the cache; keeping it would make the next
    // request conditional on a list no longer held.
    service.route("GET", u"apps"_s, [](const devservices::DevRequest &) {
        return devservices::DevResponse::json(R"({"apps":[]})");
    });
    promotest::runTask(model->load());
    EXPECT_EQ(model->etag(), std::nullopt);
    EXPECT_TRUE(model->apps().isEmpty());
    EXPECT_FALSE(storedCache().contains(u"etag"_s));
    promotest::runTask(model->load());
    EXPECT_FALSE(service.received("GET", u"apps"_s).back().header("If-None-Match"));
}

TEST_F(PromoModelTest, HidingThisProjectFiltersOnlyWhatIsShown)
{
    auto model = makeModel(true);
    promotest::runTask(model->load());
    const auto &catalogue = service.area<devservices::AppsArea>().apps();
    // Without this app in the catalogue the loop below would pass without filtering anything. One
    // entry matches, hence the size check of one less.
    ASSERT_TRUE(std::any_of(catalogue.cbegin(), catalogue.cend(), [](const auto &app) { return app.project == u"cinderly"_s; }));
    for (const auto &app : model->visibleApps())
        EXPECT_NE(app.project, u"cinderly"_s);
    EXPECT_EQ(model->visibleApps().size(), catalogue.size() - 1);
    EXPECT_EQ(model->apps(), catalogue);
    EXPECT_EQ(storedCache().value(u"apps"_s).toArray().size(), catalogue.size());
}

TEST_F(PromoModelTest, AnEqualListChangesNothingObservers)
{
    auto model = makeModel();
    promotest::runTask(model->load());
    // Attached after the first load, so that load's own change is not counted.
    QSignalSpy apps(model.get(), &PromoModel::appsChanged);
    // A new tag for the same list: a full answer, equal apps.
    service.route("GET", u"apps"_s, [&](const devservices::DevRequest &) {
        devservices::DevResponse response = devservices::DevResponse::json(
            platform::json::encode(tessel::TesselClient::AppsBody{model->apps()}, platform::json::Form::Tessel));
        response.headers.append({QByteArrayLiteral("ETag"), QByteArrayLiteral("\"other\"")});
        return response;
    });
    promotest::runTask(model->load());
    EXPECT_EQ(model->etag(), u"\"other\""_s);
    EXPECT_EQ(apps.count(), 0);
}

TEST_F(PromoModelTest, UnreadableCacheIsIgnoredAndKept)
{
    // Three ways to be unreadable: not JSON, no load time, and an object where the app list should
    // be. The stored text must survive the model's start unchanged.
    for (const QString &stored : {u"not json"_s, u"{\"apps\":[]}"_s, u"{\"apps\":{},\"loadedAt\":1}"_s}) {
        EXPECT_TRUE(defaults->setString(cacheKey, stored));
        auto model = makeModel();
        EXPECT_TRUE(model->isPending()) << stored.toStdString();
        EXPECT_EQ(model->updatedAt(), std::nullopt);
        EXPECT_EQ(defaults->stringValue(cacheKey), stored);
    }
}

TEST_F(PromoModelTest, TapsAreReportedInTheBackground)
{
    auto model = makeModel();
    promotest::runTask(model->load());
    model->reportTap(model->apps().front(), tessel::OurAppDestination::website);
    tessel::PromotedApp unknown = model->apps().front();
    unknown.id = u"gone"_s;
    model->reportTap(unknown, tessel::OurAppDestination::appStore);
    // Both posts have to arrive before the taps are counted; otherwise a count of one could mean
    // that the second was still on its way. The tap with the unknown id is sent too, but the
    // service does not record it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.received("POST", u"apps/{}/clicks"_s).size() == 2; }, 10000));
    const auto &taps = service.area<devservices::AppsArea>().taps();
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps.front().second, tessel::OurAppDestination::website);
}

} // namespace
