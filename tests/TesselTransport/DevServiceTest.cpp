#include "ClientTestSupport.h"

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

} // namespace
