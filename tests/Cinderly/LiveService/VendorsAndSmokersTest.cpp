/*
 * Drives the live service against a development service and checks both ends of each call: the
 * requests that arrived there and what the store holds afterwards. Tests wrap a call in run(), and
 * put failureText() around it when the wording of a refusal matters. Refusals are scripted with
 * failNext() or a route of the test's own, which has to be in place before the call it is meant
 * for. Several tests empty or preset the store first, so that what they find later must come from
 * the call under test. The scanner test at the end needs no service and uses no fixture.
 */
#include "LiveServiceFixture.h"
#include "WireFixtures.h"

#include "Cinderly/LiveService/UnavailableScanner.h"
#include "DevServices/Cinderly/CinderlyCall.h"
#include "DevServices/Cinderly/VendorArea.h"

#include <QtTest/qsignalspy.h>

using namespace Qt::StringLiterals;
using livetest::LiveServiceTest;
using cinderly::ServiceError;
namespace models = cinderly::models;

namespace {

TEST_F(LiveServiceTest, LinkingAPitBossAccountWithEachRefusal)
{
    EXPECT_EQ(failureText([&] { run(service->linkPitBoss(u"ada@example.com"_s, u"wrong"_s)); }),
              u"Pit Boss didn't accept that email and password. Check them and try again."_s);
    // The refused link runs first, so an empty list here shows that a refusal leaves nothing in
    // the store.
    EXPECT_TRUE(store.vendorAccounts.isEmpty());

    const cinderly::LinkedAccount linked = run(service->linkPitBoss(u"ada@example.com"_s, u"grill"_s));
    ASSERT_EQ(linked.grills.size(), 1);
    EXPECT_EQ(linked.grills.front().nickname, u"Backyard"_s);
    EXPECT_EQ(linked.grills.front().vendorAccountID, linked.account.id);
    EXPECT_TRUE(linked.grills.front().isNew);
    EXPECT_EQ(linked.account.health, cinderly::VendorAccount::Health::working);
    ASSERT_EQ(store.vendorAccounts.size(), 1);
    // back() picks the latest of the two link requests, the accepted one. The test passes no
    // country, so the "US" in the body is added by the live service.
    const QString body = QString::fromUtf8(cinderlyService.received("POST", u"api/v1/vendor-accounts"_s).back().body);
    EXPECT_TRUE(body.contains(u"\"country\":\"US\""_s)) << body.toStdString();

    // The error's kind is checked here rather than its wording, so it is caught by hand. Without
    // ADD_FAILURE a second link that went through would pass this block silently, as the catch
    // would never run.
    try {
        run(service->linkPitBoss(u"ada@example.com"_s, u"grill"_s));
        ADD_FAILURE() << "linked twice";
    } catch (const ServiceError &error) {
        EXPECT_EQ(error.kind(), ServiceError::Kind::vendorAlreadyLinked);
    }
    EXPECT_EQ(store.vendorAccounts.size(), 1);
}

TEST_F(LiveServiceTest, NewGrillsAreCountedAtMostOnceInTenMinutes)
{
    const cinderly::LinkedAccount linked = run(service->linkPitBoss(u"ada@example.com"_s, u"grill"_s));
    run(service->refresh(true));
    EXPECT_EQ(store.newGrillsOnAccount(), 1);
    EXPECT_EQ(store.newGrillsAccountID(), linked.account.id);
    // The {} takes the place of the account's id, so the count covers this route whatever id the
    // service gave out.
    const QString grillsPath = u"api/v1/vendor-accounts/{}/grills"_s;
    EXPECT_EQ(requestCount("GET", grillsPath), 1u);
    // The second refresh follows at once with the same argument, and the count staying at 1 shows
    // that it sent no further request for grills.
    run(service->refresh(true));
    EXPECT_EQ(requestCount("GET", grillsPath), 1u);

    // A sync of the account the banner points at replaces its count.
    run(service->syncVendorAccount(linked.account.id));
    EXPECT_EQ(store.newGrillsOnAccount(), 0);
    EXPECT_FALSE(store.newGrillsAccountID());
}

TEST_F(LiveServiceTest, AFailedSyncStillRefreshesTheAccount)
{
    const cinderly::LinkedAccount linked = run(service->linkPitBoss(u"ada@example.com"_s, u"grill"_s));
    // With the store emptied, the one account found at the end can only have been put back during
    // the failed sync.
    store.vendorAccounts.clear();
    cinderlyService.failNext("POST", u"api/v1/vendor-accounts/{}/sync"_s, {.status = 503, .code = u"unavailable"_s});
    EXPECT_TRUE(failureText([&] { run(service->syncVendorAccount(linked.account.id)); }).contains(u"Your grill list didn't change."_s));
    EXPECT_EQ(store.vendorAccounts.size(), 1);
}

TEST_F(LiveServiceTest, UnlinkingRefreshesOnlyWhenTheSmokersGo)
{
    const QString first = run(service->linkPitBoss(u"ada@example.com"_s, u"grill"_s)).account.id;
    const QString second = run(service->linkPitBoss(u"bob@example.com"_s, u"grill"_s)).account.id;
    // The flag says whether the smokers stay. Passing true sends no request for api/v1/me, while
    // false sends one and puts smokers=remove in the query of the DELETE.
    run(service->unlinkVendorAccount(first, true));
    EXPECT_EQ(requestCount("GET", u"api/v1/me"_s), 0u);
    EXPECT_EQ(store.vendorAccounts.size(), 1);
    run(service->unlinkVendorAccount(second, false));
    EXPECT_EQ(requestCount("GET", u"api/v1/me"_s), 1u);
    EXPECT_TRUE(cinderlyService.received("DELETE", u"api/v1/vendor-accounts/{}"_s).back().query.toString().contains(u"smokers=remove"_s));
}

TEST_F(LiveServiceTest, AddingGrillsStopsAtTheSmokerLimit)
{
    int calls = 0;
    // This handler accepts the first smoker and refuses each later one. Of three grills, g1 gets
    // 201, g2 gets 409 and g3 is never sent, so calls ends at 2, yet g3 is still reported as
    // failed with the message g2 got.
    cinderlyService.route("POST", u"api/v1/smokers"_s, devservices::CinderlyDevService::Access::signedIn,
                          [&](const devservices::CinderlyCall &call) {
                              if (++calls > 1)
                                  return call.refuse(409, u"smoker_limit_reached"_s, u"Ten smokers."_s);
                              return call.record(livetest::smokerWithChannels(u"new-1"_s, {u"food-1"_s}), 201);
                          });
    // The banner starts at 3 for the account these grills belong to, so the zero and the missing
    // id below show that adding clears it even when two of the three grills fail.
    store.setNewGrillsOnAccount(3);
    store.setNewGrillsAccountID(u"va"_s);
    QList<cinderly::DiscoveredGrill> grills;
    for (const QString &id : {u"g1"_s, u"g2"_s, u"g3"_s})
        grills.append(cinderly::DiscoveredGrill{id, u"va"_s, u"Grill "_s + id, u"Pit Boss grill"_s, {}, {}, true, id});
    const cinderly::AddedGrills added = run(service->addGrills(grills));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(added.addedGrillIDs, QList<QString>{u"g1"_s});
    ASSERT_EQ(added.failures.size(), 2);
    EXPECT_EQ(added.failures.at(1).grillID, u"g3"_s);
    EXPECT_EQ(added.failures.at(0).message, added.failures.at(1).message);
    EXPECT_EQ(added.failures.at(0).message, ServiceError::smokerLimit().errorDescription());
    EXPECT_EQ(store.newGrillsOnAccount(), 0);
    EXPECT_FALSE(store.newGrillsAccountID());
    EXPECT_EQ(store.smokers.size(), 1);
}

TEST_F(LiveServiceTest, ANewPitBossPasswordIsSavedOnlyWhenPitBossTakesIt)
{
    const QString accountID = run(service->linkPitBoss(u"ada@example.com"_s, u"grill"_s)).account.id;
    // Linking has filled the store. Emptying it lets the checks below tell the two attempts apart:
    // the refused password leaves it empty, the accepted one writes the account back.
    store.vendorAccounts.clear();
    const QString path = u"api/v1/vendor-accounts/"_s + accountID + u"/sign-in-methods/password"_s;

    EXPECT_EQ(failureText([&] { run(service->updateVendorPassword(accountID, u"ada@example.com"_s, u"wrong"_s)); }),
              u"Pit Boss didn't accept that password. Check it and try again. Your saved password didn't change."_s);
    EXPECT_TRUE(store.vendorAccounts.isEmpty());

    run(service->updateVendorPassword(accountID, u"ada@example.com"_s, u"grill"_s));
    // Both attempts reached the service, so the count is 2 and back() is the accepted one.
    ASSERT_EQ(requestCount("PUT", path), 2u);
    const QString body = QString::fromUtf8(cinderlyService.received("PUT", path).back().body);
    EXPECT_TRUE(body.contains(u"\"email\":\"ada@example.com\""_s)) << body.toStdString();
    EXPECT_TRUE(body.contains(u"\"password\":\"grill\""_s)) << body.toStdString();
    ASSERT_EQ(store.vendorAccounts.size(), 1);
    EXPECT_EQ(store.vendorAccounts.front().id, accountID);
    EXPECT_EQ(store.vendorAccounts.front().health, cinderly::VendorAccount::Health::working);
}

TEST_F(LiveServiceTest, ASmokerIsRenamedGivenItsGrillPasswordAndDeletedWithItsCooksKept)
{
    // A reference to the service's own record, so the state set on it below is what the next
    // refresh reads.
    models::Smoker &onService = addSmoker(u"Garage"_s, true);
    const QString smokerID = onService.id;
    onService.grillPasswordState = models::Smoker::GrillPasswordState::rejected;
    run(service->refresh(true));
    const QString smokerPath = u"api/v1/smokers/"_s + smokerID;

    ASSERT_EQ(store.loads.back().smokers.size(), 1);
    // The service's rejected arrives in the store as notAccepted.
    EXPECT_EQ(store.loads.back().smokers.front().grillPassword, cinderly::GrillPasswordState::notAccepted);
    run(service->updateSmoker(smokerID, u"Patio"_s));
    // Compared byte for byte, so a rename that sent any other field along would fail here.
    EXPECT_EQ(cinderlyService.received("PATCH", smokerPath).back().body, QByteArray(R"({"name":"Patio"})"));
    ASSERT_EQ(store.smokers.size(), 1);
    EXPECT_EQ(store.smokers.front().name, u"Patio"_s);
    EXPECT_EQ(service->smokers().front().name, u"Patio"_s);
    cinderlyService.failNext("PATCH", smokerPath, {.status = 503, .code = u"unavailable"_s});
    EXPECT_EQ(failureText([&] { run(service->updateSmoker(smokerID, u"Shed"_s)); }), ServiceError::serverError().errorDescription());
    // A refused rename leaves the last saved name in the store; "Shed" must not linger there.
    EXPECT_EQ(store.smokers.front().name, u"Patio"_s);

    run(service->setGrillPassword(smokerID, u"1234"_s));
    EXPECT_EQ(cinderlyService.received("PUT", smokerPath + u"/grill-password"_s).back().body, QByteArray(R"({"grillPassword":"1234"})"));
    EXPECT_EQ(store.smokers.front().grillPassword, cinderly::GrillPasswordState::saved);

    // A 404 counts as a failure, not as a smoker already gone, so the smoker stays in the store
    // until a DELETE succeeds.
    cinderlyService.failNext("DELETE", smokerPath, {.status = 404, .code = u"not_found"_s});
    EXPECT_EQ(failureText([&] { run(service->deleteSmoker(smokerID)); }), ServiceError::notFound().errorDescription());
    EXPECT_EQ(store.smokers.size(), 1);
    run(service->deleteSmoker(smokerID));
    ASSERT_EQ(requestCount("DELETE", smokerPath), 2u);
    // The cooks are kept through an explicit query value, which the service receives with the
    // DELETE.
    EXPECT_EQ(cinderlyService.received("DELETE", smokerPath).back().query.queryItemValue(u"cooks"_s), u"keep"_s);
    EXPECT_TRUE(store.smokers.isEmpty());
    EXPECT_EQ(store.removedSmokers, QStringList{smokerID});
    EXPECT_TRUE(service->smokers().empty());
}

} // namespace

namespace {

TEST(UnavailableScanner, FindsNothingAndTellsAChangedProblemOnce)
{
    cinderly::UnavailableScanner scanner;
    QSignalSpy changes(&scanner, &cinderly::NearbyGrillScanner::problemChanged);
    EXPECT_EQ(scanner.problem(), std::nullopt);
    // Starting a scan doesn't begin one here: it sets the problem, which was empty until now, and
    // emits the first change.
    scanner.startScan();
    EXPECT_FALSE(scanner.isScanning());
    EXPECT_TRUE(scanner.grills().isEmpty());

    const QString problem = u"Finding a grill nearby isn't available in this build yet. Link your Pit Boss account instead."_s;
    EXPECT_EQ(scanner.problem(), problem);
    // Neither a second start nor setting the same text again may emit, so the count stays at 1.
    // Clearing the problem is a real change and makes it 2.
    scanner.startScan();
    scanner.setProblem(problem);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(scanner.property("problem").toString(), problem);
    scanner.setProblem(std::nullopt);
    EXPECT_EQ(changes.size(), 2);
}

} // namespace
