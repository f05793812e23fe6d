#include "Support/ClientFixtures.h"

#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Core/URLSessionTransport.h"

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/LiveSocketArea.h"
#include "DevServices/Cinderly/SimulatorsArea.h"
#include "DevServices/Http/StateFiles.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/AccountRecords.h"
#include "TesselCore/TesselToken.h"
#include "TesselTransport/SupportBodies.h"
#include "TesselTransport/TesselClientBodies.h"

#include "Platform/Json/Json.h"
#include "Platform/Tasks/TestClock.h"

#include "TestSupport/RunTask.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using devhttp::StateFiles;
using testsupport::runTask;

namespace {

// Both doubles over one state folder, as the development services program starts them.
struct Doubles
{
    explicit Doubles(const QString &folder) : state(folder)
    {
        for (devhttp::StatePart &part : tessel.stateParts())
            state.add(std::move(part));
        for (devhttp::StatePart &part : cinderly.stateParts())
            state.add(std::move(part));
        restored = state.restore();
    }

    cinderly::api::CinderlyClient client(const QString &session)
    {
        return cinderly::api::CinderlyClient(apitest::testConfiguration(cinderly.baseURL()),
                                             std::make_shared<cinderly::api::TokenAuthProvider>(session),
                                             std::make_shared<cinderly::api::URLSessionTransport>(), events.sink());
    }

    QUrl tesselURL(const QString &path) const
    {
        QUrl url = tessel.apiRootURL();
        url.setPath(url.path() + path);
        return url;
    }

    platform::TestClock clock;
    devservices::TesselDevService tessel;
    devservices::CinderlyDevService cinderly{tessel, devservices::CinderlyDevService::Options{.clock = &clock}};
    apitest::RecordedEvents events;
    // Last, so that it saves while the areas are still whole.
    StateFiles state;
    StateFiles::Restored restored = StateFiles::Restored::nothing;
};

struct KeptAnswer
{
    int status = 0;
    QByteArray body;
};

KeptAnswer keptExchange(const QByteArray &method, const QUrl &url, const QByteArray &authorization, const QByteArray &body = {})
{
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", authorization);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    std::unique_ptr<QNetworkReply> reply(body.isEmpty() ? network.sendCustomRequest(request, method)
                                                        : network.sendCustomRequest(request, method, body));
    EXPECT_TRUE(testsupport::waitUntil([&] { return reply->isFinished(); }, std::chrono::seconds(10)));
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

QByteArray jpeg(const QByteArray &filler)
{
    return QByteArray("\xFF\xD8\xFF\xC0\x00\x11\x08\x01\x00\x01\x00", 11) + QByteArray(10, '\0') + filler + "\xFF\xD9";
}

class KeptStateTest : public testsupport::TemporaryFolderTest
{
protected:
    QString stateFolder() const { return folder.filePath(u"state"_s); }

    // A browser sign-in's last step, as the application sends it; the session token.
    QString signIn(Doubles &doubles)
    {
        const QString session = tessel::TesselToken::random();
        const tessel::TesselClient::SignInBody body{u"identity-ada"_s, u"nonce"_s, session, u"device-1"_s, u"Ada"_s, std::nullopt};
        EXPECT_EQ(keptExchange("POST", doubles.tesselURL(u"account/sign-in"_s), {},
                           platform::json::encode(body, platform::json::Form::Tessel))
                      .status,
                  200);
        return session;
    }

    QByteArray assertion(Doubles &doubles, const QString &session)
    {
        const KeptAnswer answer = keptExchange("POST", doubles.tesselURL(u"account/assertion"_s), "Bearer " + session.toUtf8(), "{}");
        EXPECT_EQ(answer.status, 200);
        return platform::json::decode<tessel::AccountAssertion>(answer.body).authorizationValue().toUtf8();
    }
};

TEST_F(KeptStateTest, NewDoublesOnTheSameFolderFindTheSignedInAccountAndEverythingItMade)
{
    QString session;
    QByteArray earlierAssertion;
    QString smokerID, cookID, smokeID, photoID;
    std::vector<double> keptProbes, keptEvaporation;
    std::vector<std::optional<cinderly::models::Timestamp>> keptStalled;
    std::map<QString, QString> keptAlerts;
    const QByteArray display = jpeg("display"), thumb = jpeg("thumb");
    {
        Doubles first(stateFolder());
        EXPECT_EQ(first.restored, StateFiles::Restored::nothing);
        session = signIn(first);
        earlierAssertion = assertion(first, session);
        const cinderly::api::CinderlyClient client = first.client(session);
        smokerID = runTask(client.createSimulator(u"Backyard"_s)).id;
        cinderly::models::StartCookRequest start;
        start.title = u"Pork butt"_s;
        cookID = runTask(client.startCook(smokerID, start, cinderly::api::IdempotencyKey::makeRandom())).id;
        ASSERT_TRUE(first.cinderly.area<devservices::SimulatorsArea>().step(smokerID));
        ASSERT_TRUE(first.cinderly.area<devservices::SimulatorsArea>().step(smokerID));
        // Part way through a stall, with an alert raised.
        {
            auto &simulation = const_cast<devservices::SimulatorsArea::Simulation &>(
                *first.cinderly.area<devservices::SimulatorsArea>().find(smokerID));
            simulation.evaporation.front() = 42;
            simulation.stalledSince.front() = cinderly::models::Timestamp{1'750'000'000'000};
            simulation.grillAwaySeconds = 90;
            simulation.alerts[u"probe-target-reached/food-1"_s] = u"alert-7"_s;
            keptProbes = simulation.probes;
            keptEvaporation = simulation.evaporation;
            keptStalled = simulation.stalledSince;
            keptAlerts = simulation.alerts;
        }

        cinderly::models::CreateSmokeRequest plan;
        plan.title = u"Brisket"_s;
        plan.timeZone = u"UTC"_s;
        plan.anchor = cinderly::models::ScheduleAnchor::end;
        plan.anchorAt = cinderly::models::Timestamp{1'800'000'000'000};
        plan.phases = std::vector<cinderly::models::PhaseInput>{
            {std::nullopt, cinderly::models::PhaseKind::smoke, std::nullopt, 3'600'000, std::nullopt}};
        smokeID = runTask(client.createSmoke(plan, cinderly::api::IdempotencyKey::makeRandom())).id();
        const cinderly::models::Timestamp at = cinderly::models::Timestamp::now();
        const QString entryID = runTask(client.createSmokeEntry(
                                            smokeID, cinderly::models::CreateSmokeEntryRequest(u"Bark set"_s, std::nullopt, at, at),
                                            cinderly::api::IdempotencyKey::makeRandom()))
                                    .id;
        photoID = runTask(client.uploadSmokePhoto(smokeID, entryID, display, thumb, cinderly::api::IdempotencyKey::makeRandom())).id;

        const tessel::supportwire::CreateTicketBody ticket{u"Probe drops out"_s, u"Every hour or so."_s, u"op-1"_s, u"device-1"_s};
        EXPECT_EQ(keptExchange("POST", first.tesselURL(u"support/tickets"_s), "Bearer " + session.toUtf8(),
                           platform::json::encode(ticket, platform::json::Form::Tessel))
                      .status,
                  200);
    }

    Doubles second(stateFolder());
    ASSERT_EQ(second.restored, StateFiles::Restored::restored);
    // The smoker's followers learn its recording again from the restored state.
    const auto &streamed = second.cinderly.area<devservices::LiveSocketArea>().stream(smokerID).snapshot();
    ASSERT_TRUE(streamed.cook);
    EXPECT_EQ(streamed.cook->id, cookID);
    // The stored session still signs in, and an assertion issued before the restart still holds.
    EXPECT_EQ(keptExchange("GET", second.tesselURL(u"account"_s), "Bearer " + session.toUtf8()).status, 200);
    QUrl smokers = second.cinderly.baseURL();
    smokers.setPath(u"/api/v1/smokers"_s);
    EXPECT_EQ(keptExchange("GET", smokers, earlierAssertion).status, 200);
    EXPECT_EQ(keptExchange("GET", smokers, assertion(second, session)).status, 200);

    const cinderly::api::CinderlyClient client = second.client(session);
    const std::vector<cinderly::models::Smoker> listed = runTask(client.listSmokers());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front().name, u"Backyard"_s);
    EXPECT_EQ(listed.front().activeCookId, cookID);
    const auto readings = [&] {
        return runTask(client.getReadings(cookID, std::nullopt, std::nullopt, std::nullopt, std::nullopt)).points.size();
    };
    EXPECT_EQ(readings(), 2u);
    // The simulation stands where it stood, stall and alerts with it.
    const devservices::SimulatorsArea::Simulation *restored = second.cinderly.area<devservices::SimulatorsArea>().find(smokerID);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->probes, keptProbes);
    EXPECT_EQ(restored->evaporation, keptEvaporation);
    EXPECT_EQ(restored->stalledSince, keptStalled);
    EXPECT_EQ(restored->grillAwaySeconds, 90);
    EXPECT_EQ(restored->alerts, keptAlerts);
    // The simulation goes on recording into the same cook.
    ASSERT_TRUE(second.cinderly.area<devservices::SimulatorsArea>().step(smokerID));
    EXPECT_EQ(readings(), 3u);

    const cinderly::models::SmokeDetail smoke = runTask(client.getSmoke(smokeID));
    ASSERT_EQ(smoke.entries.size(), 1u);
    EXPECT_EQ(smoke.entries.front().text, u"Bark set"_s);
    ASSERT_EQ(smoke.entries.front().photos.size(), 1u);
    EXPECT_EQ(runTask(client.getPhoto(photoID, cinderly::models::PhotoRendition::display, std::nullopt)).value(), display);
    EXPECT_EQ(runTask(client.getPhoto(photoID, cinderly::models::PhotoRendition::thumb, std::nullopt)).value(), thumb);

    const KeptAnswer tickets = keptExchange("GET", second.tesselURL(u"support/tickets"_s), "Bearer " + session.toUtf8());
    EXPECT_EQ(tickets.status, 200);
    EXPECT_TRUE(tickets.body.contains("Probe drops out")) << tickets.body.toStdString();

    // Ids go on from where they were, never handing out one already taken.
    EXPECT_NE(runTask(client.createSimulator(u"Patio"_s)).id, smokerID);
}

struct Damage
{
    const char *name;
    QString file;
    std::function<QByteArray(QByteArray)> damage;
};

class DamagedStateTest : public KeptStateTest, public ::testing::WithParamInterface<Damage>
{
};

TEST_P(DamagedStateTest, IsSetAsideAndTheDoublesStartAfresh)
{
    {
        Doubles first(stateFolder());
        const QString session = signIn(first);
        runTask(first.client(session).createSimulator(u"Backyard"_s));
    }
    const QString path = QDir(stateFolder()).filePath(GetParam().file);
    const QByteArray kept = folder.read(u"state/"_s + GetParam().file);
    ASSERT_FALSE(kept.isEmpty());
    folder.write(u"state/"_s + GetParam().file, GetParam().damage(kept));

    Doubles second(stateFolder());
    EXPECT_EQ(second.restored, StateFiles::Restored::setAside);
    EXPECT_FALSE(QFileInfo::exists(path));
    const QStringList aside = QDir(stateFolder()).entryList({u"*.unreadable-*"_s}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(folder.read(u"state/"_s + aside.front()), GetParam().damage(kept));
    // Nothing of the rest either: no account, no smoker.
    EXPECT_TRUE(second.tessel.accounts().account(u"acct-dev-0001"_s) == std::nullopt);
    EXPECT_TRUE(second.cinderly.area<devservices::SimulatorsArea>().find(u"smk-1"_s) == nullptr);

    // The fresh state is written over the rest and read back whole the next time.
    second.state.changed();
    second.state.saveNow();
    Doubles third(stateFolder());
    EXPECT_EQ(third.restored, StateFiles::Restored::restored);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStateTest,
    ::testing::Values(Damage{"CutShort", u"cinderly-smokers.json"_s, [](QByteArray bytes) { return bytes.left(bytes.size() / 2); }},
                      Damage{"AnotherVersion", u"tessel-accounts.json"_s,
                             [](QByteArray bytes) { return bytes.replace("\"version\":1", "\"version\":7"); }},
                      Damage{"NotAKey", u"tessel-signing-key.json"_s,
                             [](QByteArray) { return QByteArray(R"({"version":1,"key":"AAAA"})"); }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
