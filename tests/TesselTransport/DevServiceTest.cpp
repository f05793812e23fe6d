#include "ClientTestSupport.h"

#include "DevServices/Tessel/DiagnosticsArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/TesselToken.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using devservices::TesselDevService;
using transporttest::runTask;

namespace {

// The double checks credentials where the service does, so that a client that sends the wrong one
// fails here as it would there.
TEST(TesselDevService, RefusesCallsWithoutTheCredentialTheyNeed)
{
    TesselDevService service;
    const tessel::TesselClient client = transporttest::devClient(service);
    const QString session = tessel::TesselToken::random();
    runTask(client.signIn(u"identity"_s, u"nonce"_s, session, u"device-1"_s, u"Ada"_s, std::nullopt));
    const auto filed = runTask(client.exchange(u"diagnostics"_s, {}, "POST", std::nullopt, {}, std::nullopt,
                                               QByteArray(R"({"deviceID":"d","model":"m","osVersion":"o","description":"x","email":"","bytes":22})"),
                                               u"application/json"_s));
    ASSERT_EQ(filed.status, 200);
    const QString report = u"diagnostics/"_s + platform::json::decode<QMap<QString, QString>>(filed.body).value(u"id"_s)
                           + u"/archive"_s;

    struct Row
    {
        const char *name;
        QByteArray method;
        QString path;
        std::optional<QString> token;
        qint64 status;
    };
    const Row rows[] = {
        {"account without a token", "GET", u"account"_s, std::nullopt, 401},
        {"account with an unknown token", "GET", u"account"_s, tessel::TesselToken::random(), 401},
        {"account with the session", "GET", u"account"_s, session, 200},
        {"assertion without a token", "POST", u"account/assertion"_s, std::nullopt, 401},
        {"archive under the account's token", "PUT", report, session, 401},
        {"archive of an unknown report", "PUT", u"diagnostics/diag-9999/archive"_s, session, 404},
        {"an endpoint that does not exist", "GET", u"nothing"_s, std::nullopt, 404},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const tessel::TransportResponse answer = runTask(
            client.exchange(row.path, {}, row.method, row.token, {}, std::nullopt, QByteArray(22, 'z'), u"application/zip"_s));
        EXPECT_EQ(answer.status, row.status);
    }
}

// A double that runs for days keeps only recent requests, each body cut short, and recent reports.
TEST(TesselDevService, KeepsWhatItReceivedWithinBounds)
{
    TesselDevService service;
    const tessel::TesselClient client = transporttest::devClient(service);
    QByteArray seenWhole;
    QObject::connect(&service, &TesselDevService::requestReceived, &service,
                     [&](const devservices::DevRequest &request) { seenWhole = request.body; });

    const QByteArray large(TesselDevService::keptBodyBytes + 1000, 'b');
    runTask(client.exchange(u"first"_s, {}, "POST", std::nullopt, {}, std::nullopt, large, u"text/plain"_s));
    EXPECT_EQ(seenWhole, large);
    EXPECT_EQ(service.received().back().body, large.left(TesselDevService::keptBodyBytes));

    for (std::size_t i = 0; i < TesselDevService::keptRequests; ++i)
        runTask(client.exchange(u"later"_s, {}, "GET", std::nullopt, {}, std::nullopt));
    EXPECT_EQ(service.received().size(), TesselDevService::keptRequests);
    EXPECT_TRUE(service.received("POST", u"first"_s).empty());

    const QByteArray report(R"({"deviceID":"d","model":"m","osVersion":"o","description":"x","email":"","bytes":22})");
    QStringList ids;
    for (int i = 0; i <= devservices::DiagnosticsArea::keptReports; ++i) {
        const auto filed = runTask(client.exchange(u"diagnostics"_s, {}, "POST", std::nullopt, {}, std::nullopt, report,
                                                   u"application/json"_s));
        ids.append(platform::json::decode<QMap<QString, QString>>(filed.body).value(u"id"_s));
    }
    const auto &reports = service.area<devservices::DiagnosticsArea>();
    EXPECT_FALSE(reports.report(ids.front()).has_value());
    EXPECT_TRUE(reports.report(ids.at(1)).has_value());
    EXPECT_TRUE(reports.report(ids.back()).has_value());
}

} // namespace
