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

// A refusal names the field at fault, so that a client's bug is found at the field it sent wrong.
TEST(TesselDevService, NamesTheFieldARequestHasWrong)
{
    TesselDevService service;
    const tessel::TesselClient client = transporttest::devClient(service);
    const QByteArray report = R"({"deviceID":"d","model":"m","osVersion":"o","email":"","bytes":22,"description":)";
    const QString session = tessel::TesselToken::random();
    struct Row
    {
        const char *name;
        QString path;
        QByteArray body;
        QString reason;
    };
    const Row rows[] = {
        {"a description too long", u"diagnostics"_s, report + '"' + QByteArray(4001, 'x') + "\"}",
         u"description: is longer than 4000 characters"_s},
        {"no device", u"diagnostics"_s, R"({"deviceID":"","model":"m","osVersion":"o","email":"","bytes":22,"description":""})",
         u"deviceID: is empty"_s},
        {"a size below any archive", u"diagnostics"_s, R"({"deviceID":"d","model":"m","osVersion":"o","email":"","bytes":2,"description":""})",
         u"bytes: is below the size of any archive"_s},
        {"a size of another type", u"diagnostics"_s, R"({"deviceID":"d","model":"m","osVersion":"o","email":"","bytes":"22","description":""})",
         u"bytes: "_s},
        {"a check-in without its device", u"devices/check-in"_s, R"({"model":"m","osVersion":"o","locale":"en"})", u"deviceID: "_s},
        {"a sign-in with a bad session token", u"account/sign-in"_s,
         R"({"identityToken":"i","nonce":"n","sessionToken":"short","deviceID":"d","name":"Ada"})", u"sessionToken: is not well formed"_s},
        {"a sign-in without its nonce", u"account/sign-in"_s,
         (uR"({"identityToken":"i","nonce":"","sessionToken":")"_s + session + uR"(","deviceID":"d","name":"Ada"})"_s).toUtf8(), u"nonce: is empty"_s},
        {"a browser sign-in without its verifier hash", u"auth/apple/start"_s,
         R"({"state":"s","nonceHash":"n","verifierHash":"","deviceID":"d"})", u"verifierHash: is empty"_s},
        {"a body that is not JSON", u"auth/apple/start"_s, "state=s", u"body: "_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const tessel::TransportResponse answer = runTask(
            client.exchange(row.path, {}, "POST", std::nullopt, {}, std::nullopt, row.body, u"application/json"_s));
        EXPECT_EQ(answer.status, 400);
        const QString reason = platform::json::decode<QMap<QString, QString>>(answer.body).value(u"error"_s);
        EXPECT_TRUE(reason.startsWith(row.reason)) << qPrintable(reason);
    }

    const tessel::TransportResponse wrongMethod =
        runTask(client.exchange(u"diagnostics"_s, {}, "GET", std::nullopt, {}, std::nullopt));
    EXPECT_EQ(wrongMethod.status, 405);
}

} // namespace
