#include "ClientTestSupport.h"

#include "TesselCore/PathSegment.h"

#include "DevServices/Tessel/AppsArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using tessel::AppsLoaded;
using tessel::AppsUnchanged;
using tessel::OurAppDestination;
using tessel::TesselError;
using transporttest::failureOf;
using transporttest::isTesselError;
using transporttest::runTask;

namespace {

TEST(AppsCatalogue, AsksWithTheEntityTagAndGetsNothingWhileItIsCurrent)
{
    devservices::TesselDevService service;
    const tessel::TesselClient client = transporttest::devClient(service);

    const tessel::AppsFetchResult first = runTask(client.fetchApps(std::nullopt));
    const auto *loaded = std::get_if<AppsLoaded>(&first);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->apps, service.area<devservices::AppsArea>().apps());
    ASSERT_TRUE(loaded->etag);
    EXPECT_FALSE(service.received("GET", u"apps"_s).back().header("If-None-Match"));

    EXPECT_TRUE(std::holds_alternative<AppsUnchanged>(runTask(client.fetchApps(loaded->etag))));
    EXPECT_EQ(service.received("GET", u"apps"_s).back().header("If-None-Match"), loaded->etag->toUtf8());

    service.area<devservices::AppsArea>().setApps({});
    const tessel::AppsFetchResult changed = runTask(client.fetchApps(loaded->etag));
    ASSERT_TRUE(std::holds_alternative<AppsLoaded>(changed));
    EXPECT_TRUE(std::get<AppsLoaded>(changed).apps.isEmpty());
    EXPECT_NE(std::get<AppsLoaded>(changed).etag, loaded->etag);
}

TEST(AppsCatalogue, JudgesTheStatusItself)
{
    auto transport = std::make_shared<transporttest::ScriptedTransport>();
    const tessel::TesselClient client = transporttest::scriptedClient(transport);
    transporttest::LogRecorder log;
    const QByteArray list = R"({"apps":[{"id":"a","project":"p","name":"A","shortDescription":"d","platforms":["ios"]}]})";
    tessel::PromotedApp app;
    app.id = u"a"_s;
    app.project = u"p"_s;
    app.name = u"A"_s;
    app.shortDescription = u"d"_s;
    app.platforms = {u"ios"_s};

    struct Row
    {
        const char *name;
        qint64 status;
        QByteArray body;
        tessel::TransportResponse::Headers headers;
        std::optional<tessel::AppsFetchResult> result;
        std::optional<TesselError> error;
    };
    const Row rows[] = {
        {"unchanged without a tag asked for", 304, {}, {}, AppsUnchanged{}, std::nullopt},
        {"loaded with its tag in lower case", 200, list, {{u"etag"_s, u"\"t1\""_s}}, AppsLoaded{{app}, u"\"t1\""_s}, std::nullopt},
        {"loaded without a tag", 200, list, {}, AppsLoaded{{app}, std::nullopt}, std::nullopt},
        {"a body without apps", 200, R"({"items":[]})", {}, std::nullopt, TesselError::invalidResponse()},
        {"a redirect", 302, {}, {{u"Location"_s, u"/elsewhere"_s}}, std::nullopt, TesselError::status(302)},
        {"a server error", 500, "oops", {}, std::nullopt, TesselError::status(500)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        transport->answer(row.status, row.body, row.headers);
        std::optional<tessel::AppsFetchResult> result;
        const auto failure = failureOf([&] { result = runTask(client.fetchApps(std::nullopt)); });

        if (row.error)
            EXPECT_TRUE(isTesselError(failure, *row.error));
        else
            EXPECT_EQ(result, row.result);
    }
    EXPECT_FALSE(log.lines().join(u'\n').contains(u"refused"_s));
}

TEST(AppTaps, ReportTheDestinationUnderTheAppsOwnSegment)
{
    devservices::TesselDevService service;
    const tessel::TesselClient client = transporttest::devClient(service);
    auto &apps = service.area<devservices::AppsArea>();
    tessel::PromotedApp oddlyNamed = apps.apps().front();
    oddlyNamed.id = u"a/../b c"_s;
    apps.setApps({apps.apps().front(), oddlyNamed});

    runTask(client.recordTap(u"cinderly"_s, OurAppDestination::testFlight));
    runTask(client.recordTap(oddlyNamed.id, OurAppDestination::website));

    const QList<std::pair<QString, OurAppDestination>> expected{{u"cinderly"_s, OurAppDestination::testFlight},
                                                                 {oddlyNamed.id, OurAppDestination::website}};
    EXPECT_EQ(apps.taps(), expected);
    const devservices::DevRequest first = service.received("POST", u"apps/{}/clicks"_s).front();
    EXPECT_EQ(first.body, R"({"destination":"testflight"})");
    EXPECT_FALSE(first.header("Authorization"));
    EXPECT_EQ(service.received("POST", u"apps/{}/clicks"_s).back().path, u"apps/a%2F..%2Fb%20c/clicks"_s);

    EXPECT_TRUE(isTesselError(failureOf([&] { runTask(client.recordTap(u"unknown"_s, OurAppDestination::appStore)); }),
                              TesselError::status(404)));
}

TEST(AppTaps, SucceedOnAny2xxAndRefuseIdsThatNameAnotherPath)
{
    auto transport = std::make_shared<transporttest::ScriptedTransport>();
    const tessel::TesselClient client = transporttest::scriptedClient(transport);

    transport->answer(204, {});
    runTask(client.recordTap(u"app-1"_s, OurAppDestination::appStore));
    EXPECT_EQ(transport->sent().back().request.timeout, 8s);

    transport->answer(304, {});
    EXPECT_TRUE(isTesselError(failureOf([&] { runTask(client.recordTap(u"app-1"_s, OurAppDestination::appStore)); }),
                              TesselError::status(304)));

    const std::size_t sent = transport->sent().size();
    for (const QString &id : {u".."_s, u"."_s, u""_s}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_THROW(runTask(client.recordTap(id, OurAppDestination::website)), tessel::PathSegmentError);
    }
    EXPECT_EQ(transport->sent().size(), sent);
}

} // namespace
