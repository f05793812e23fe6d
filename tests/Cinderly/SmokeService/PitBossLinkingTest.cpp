/*
 * Tests the flow that links a Pit Boss account, lists its grills, chooses among them and adds them
 * as smokers. PitBossLinking talks through the smoke service to a development server whose routes
 * a test can replace or make fail, and takes the current smokers from the recording store. Most
 * tests link first, since the grills and the resync belong to a linked account. They then read the
 * flow's state, the requests received and the lines logged.
 */
#include "SmokeServiceFixture.h"

#include "Cinderly/SmokeService/PitBossLinking.h"

#include "CinderlyModels/Smokers/DiscoveredGrill.h"
#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/VendorArea.h"
#include "TesselCore/TesselLogger.h"

#include <sstream>

using namespace Qt::StringLiterals;
namespace models = cinderly::models;
using Status = cinderly::DiscoveredGrill::Status;
using smoketest::SmokeServiceTest;

namespace {

class LinkingTest : public SmokeServiceTest
{
protected:
    // The store and the service are passed as callables, so the flow looks them up when it needs
    // them.
    LinkingTest()
        : linking({[this] { return static_cast<cinderly::SmokeStoreInterface *>(&smokeStore); },
                   [this] { return service.get(); }})
    {
        // The sink is shared by the whole process and captures this fixture, so it has to be
        // cleared before logged is destroyed. The destructor's body does that ahead of any member.
        tessel::TesselLogger::setSink([this](tessel::LogLevel, const QString &, const QString &line) { logged.append(line); });
    }
    ~LinkingTest() override { tessel::TesselLogger::setSink({}); }

    // Only the number matters: it decides how many slots are left under the smoker limit.
    void haveSmokers(int count)
    {
        smokeStore.smokerList.clear();
        for (int index = 0; index < count; ++index)
            smokeStore.smokerList.append(cinderly::Smoker{.id = u"sm"_s + QString::number(index)});
    }
    // The account's grills as the service lists them from now on.
    void serveGrills(std::vector<std::pair<QString, Status>> grills)
    {
        served = {};
        for (const auto &[nickname, status] : grills) {
            models::DiscoveredGrill grill;
            grill.discoveryId = u"g-"_s + nickname;
            grill.nickname = nickname;
            // Each status is expressed through the fields the service would send, and the flow has
            // to derive it again. Every status except notSupported counts as supported.
            grill.support.supported = status != Status::notSupported;
            if (status == Status::alreadyAdded)
                grill.smokerId = u"sm-x"_s;
            grill.claimedElsewhere = status == Status::onAnotherAccount;
            grill.removedFromAccount = status == Status::removedFromAccount;
            served.items.push_back(grill);
        }
        // The handler reads served at each request, so a test may edit served.items afterwards and
        // simply load again.
        cinderlyService.route("GET", u"api/v1/vendor-accounts/{}/grills"_s, devservices::CinderlyDevService::Access::signedIn,
                              [this](const devservices::CinderlyCall &call) {
                                  // Works on a copy, because the account's ID comes from the
                                  // requested path and differs from call to call.
                                  models::DiscoveredGrillList list = served;
                                  list.vendorAccountId = call.request.captures.at(0);
                                  return call.record(list);
                              });
    }
    // Links with the password the development server accepts, which also loads the account's
    // grills, and returns the new account's ID.
    QString linkedAccount()
    {
        linking.setEmail(u"pit@example.com"_s);
        linking.setPassword(devservices::VendorArea::acceptedPassword);
        EXPECT_TRUE(run(linking.link()));
        return *linking.accountID();
    }
    // Looks in the list the flow holds now, so call it after loading. A nickname that isn't there
    // gives a default grill.
    cinderly::DiscoveredGrill grill(const QString &nickname) const
    {
        for (const cinderly::DiscoveredGrill &each : linking.grills()) {
            if (each.nickname == nickname)
                return each;
        }
        return {};
    }
    QStringList nicknames() const
    {
        QStringList names;
        for (const cinderly::DiscoveredGrill &each : linking.grills())
            names.append(each.nickname);
        return names;
    }

    cinderly::PitBossLinking linking;
    models::DiscoveredGrillList served;
    QStringList logged;
};

TEST_F(LinkingTest, TheSignInNeedsAnEmailAndAnyPassword)
{
    // Blanks alone are no email, but a single space is a password: the email is trimmed before it
    // is judged and the password isn't.
    linking.setEmail(u" \t "_s);
    linking.setPassword(u"secret"_s);
    EXPECT_FALSE(linking.canLink());
    linking.setEmail(u"  pit@example.com "_s);
    linking.setPassword(u" "_s);
    EXPECT_TRUE(linking.canLink());

    EXPECT_FALSE(run(linking.link()));
    const auto body = cinderlyService.received("POST", u"api/v1/vendor-accounts"_s).back().body;
    // The request carries the trimmed email and the password exactly as typed. Afterwards the
    // password is gone even though the attempt failed, while the email field keeps its spaces for
    // the next try.
    EXPECT_TRUE(body.contains(R"("email":"pit@example.com")"));
    EXPECT_TRUE(body.contains(R"("password":" ")"));
    EXPECT_EQ(linking.password(), QString());
    EXPECT_EQ(linking.email(), u"  pit@example.com "_s);
    EXPECT_FALSE(linking.problemText().isEmpty());
    EXPECT_EQ(logged.filter(u"Linking a Pit Boss account failed."_s).size(), 1);
}

TEST_F(LinkingTest, APasswordIsNeverKeptLoggedOrPrinted)
{
    linkedAccount();
    EXPECT_EQ(linking.password(), QString());
    EXPECT_EQ(logged.filter(u"Linked a Pit Boss account: 1 grills, 1 can be added"_s).size(), 1);

    // A refused attempt logs its failure without the password.
    linking.setPassword(u"hunter2-typed"_s);
    EXPECT_FALSE(run(linking.link()));
    EXPECT_EQ(linking.password(), QString());
    // A flow left before its next attempt forgets the password at once, and prints none.
    linking.setPassword(u"hunter3-typed"_s);
    std::ostringstream printed;
    // GoogleTest calls PrintTo to show a value when a check fails, so a password printed there
    // would end up in test output.
    cinderly::PrintTo(linking, &printed);
    EXPECT_EQ(printed.str().find("hunter3"), std::string::npos);
    // No attempt is made here; ending the flow is enough to clear the password.
    linking.end();
    EXPECT_EQ(linking.password(), QString());
    // Both typed passwords begin with hunter, so one search covers them.
    for (const QString &line : logged)
        EXPECT_FALSE(line.contains(u"hunter"_s)) << line.toStdString();
}

TEST_F(LinkingTest, AnAccountLinkedAlreadyNamesItAndLogsNoError)
{
    const QString first = linkedAccount();
    const QList<cinderly::DiscoveredGrill> grills = linking.grills();
    linking.setPassword(devservices::VendorArea::acceptedPassword);
    // Linking the same account twice is refused, but the flow keeps the grills it had and learns
    // the existing account's ID, from which the last line loads them.
    EXPECT_FALSE(run(linking.link()));
    EXPECT_EQ(linking.problemText(), cinderly::ServiceError::vendorAlreadyLinked(first).errorDescription());
    EXPECT_EQ(linking.existingAccountID(), first);
    EXPECT_EQ(linking.grills(), grills);
    EXPECT_EQ(logged.filter(u"Linking a Pit Boss account failed."_s).size(), 0);
    EXPECT_TRUE(run(linking.loadGrills(first)));
}

TEST_F(LinkingTest, TheChoiceStaysWithinTheSmokerLimit)
{
    const QString account = linkedAccount();
    serveGrills({{u"E"_s, Status::ready}, {u"D"_s, Status::ready}, {u"C"_s, Status::ready}, {u"B"_s, Status::ready},
                 {u"A"_s, Status::ready}, {u"Away"_s, Status::onAnotherAccount}});
    // The limit is 10 smokers, so 8 leave two slots. They go to A and B, first by nickname, though
    // the service listed E first.
    haveSmokers(8);
    ASSERT_TRUE(run(linking.loadGrills(account)));
    EXPECT_EQ(linking.chosen(), (QSet<QString>{u"g-A"_s, u"g-B"_s}));
    EXPECT_EQ(linking.addButtonTitle(), u"Add 2 Grills"_s);
    // C is over the limit because both slots are taken; A isn't, because it holds one of them.
    // Toggling C therefore changes nothing.
    EXPECT_TRUE(linking.isOverLimit(grill(u"C"_s)));
    EXPECT_FALSE(linking.isOverLimit(grill(u"A"_s)));
    linking.toggle(grill(u"C"_s));
    EXPECT_EQ(linking.chosen().size(), 2);
    // Another account's grill can be chosen once a slot is free, never by default.
    linking.toggle(grill(u"A"_s));
    linking.toggle(grill(u"Away"_s));
    EXPECT_TRUE(linking.chosen().contains(u"g-Away"_s));
    // Counts the five ready grills and Away, whatever the free slots allow.
    EXPECT_EQ(linking.addableCount(), 6);

    // With 11 smokers the account is already past the limit. The free slots must count as none,
    // not minus one, so nothing is chosen and a toggle has no effect.
    haveSmokers(11);
    ASSERT_TRUE(run(linking.loadGrills(account)));
    EXPECT_TRUE(linking.chosen().isEmpty());
    linking.toggle(grill(u"A"_s));
    EXPECT_EQ(linking.addButtonTitle(), u"Add 0 Grills"_s);
}

TEST_F(LinkingTest, GrillsOrderAddableThenNewThenNicknamesAsFileNames)
{
    const QString account = linkedAccount();
    serveGrills({{u"grill 10"_s, Status::ready}, {u"Gone"_s, Status::removedFromAccount}, {u"grill 2"_s, Status::ready},
                 {u"Old"_s, Status::notSupported}, {u"Added"_s, Status::alreadyAdded}});
    // Being new lifts grill 10 above grill 2. Without the mark, the numbers compare by value and 2
    // comes first. The grills that can't be added follow in nickname order in both cases.
    served.items[0].isNew = true;
    ASSERT_TRUE(run(linking.loadGrills(account)));
    EXPECT_EQ(nicknames(), (QStringList{u"grill 10"_s, u"grill 2"_s, u"Added"_s, u"Gone"_s, u"Old"_s}));
    served.items[0].isNew = false;
    ASSERT_TRUE(run(linking.loadGrills(account)));
    EXPECT_EQ(nicknames().mid(0, 2), (QStringList{u"grill 2"_s, u"grill 10"_s}));
    const QSet<QString> before = linking.chosen();
    // A grill that is already added, removed from the account or not supported can't be chosen, so
    // these toggles leave the set as it was.
    for (const QString &name : {u"Added"_s, u"Gone"_s, u"Old"_s})
        linking.toggle(grill(name));
    EXPECT_EQ(linking.chosen(), before);
}

TEST_F(LinkingTest, AResyncCountsNewGrillsAndChoosesAgain)
{
    // With no account linked, a sync ends at once with no note.
    run(linking.sync());
    EXPECT_FALSE(linking.syncing());
    EXPECT_EQ(linking.syncNote(), std::nullopt);

    const QString account = linkedAccount();
    run(linking.sync());
    EXPECT_EQ(linking.syncNote(), u"Up to date. No new grills on this Pit Boss account."_s);
    // Replaces the server's sync with one that returns the grills the flow already holds plus one
    // unknown ID. New grills are counted by ID, which gives 1.
    cinderlyService.route("POST", u"api/v1/vendor-accounts/{}/sync"_s, devservices::CinderlyDevService::Access::signedIn,
                          [this](const devservices::CinderlyCall &call) {
                              models::DiscoveredGrillList list;
                              list.vendorAccountId = call.request.captures.at(0);
                              for (const cinderly::DiscoveredGrill &known : linking.grills()) {
                                  models::DiscoveredGrill same;
                                  same.discoveryId = known.id;
                                  same.support.supported = true;
                                  list.items.push_back(same);
                              }
                              models::DiscoveredGrill extra;
                              // Support isn't set on this one, so it counts as new but isn't
                              // chosen.
                              extra.discoveryId = u"unsupported"_s;
                              list.items.push_back(extra);
                              return call.record(list);
                          });
    // Takes the only choice away, so the one found after the sync shows that the default choice
    // was made again.
    linking.toggle(linking.grills().front());
    run(linking.sync());
    EXPECT_EQ(linking.syncNote(), u"Found 1 new grill."_s);
    EXPECT_EQ(linking.chosen().size(), 1);
    Q_UNUSED(account);
}

TEST_F(LinkingTest, AddingChosenGrills)
{
    // Nothing chosen: nothing asked.
    EXPECT_TRUE(run(linking.add()).isEmpty());
    EXPECT_TRUE(cinderlyService.received("POST", u"api/v1/smokers"_s).empty());

    linkedAccount();
    // Fails the next such request alone, so the second add below goes through.
    cinderlyService.failNext("POST", u"api/v1/smokers"_s, {.status = 409, .code = u"smoker_limit_reached"_s});
    EXPECT_TRUE(run(linking.add()).isEmpty());
    EXPECT_TRUE(linking.reachedSmokerLimit());
    ASSERT_EQ(linking.failures().size(), 1);
    // The failure is kept per grill, and the grill stays chosen so that adding can be repeated as
    // it stands.
    EXPECT_EQ(linking.failure(linking.grills().front()), cinderly::ServiceError::smokerLimit().errorDescription());
    EXPECT_EQ(linking.chosen().size(), 1);
    EXPECT_FALSE(linking.adding());

    const QList<cinderly::Smoker> added = run(linking.add());
    ASSERT_EQ(added.size(), 1);
    // Success clears the choice together with the failures and the limit mark left by the first
    // attempt.
    EXPECT_TRUE(linking.chosen().isEmpty());
    EXPECT_TRUE(linking.failures().isEmpty());
    EXPECT_FALSE(linking.reachedSmokerLimit());
    EXPECT_EQ(logged.filter(u"Added 1 grills from a Pit Boss account; 0 not added"_s).size(), 1);
}

} // namespace
