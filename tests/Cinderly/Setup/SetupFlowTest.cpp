// The add-a-smoker flow over the application model and both development services: where it opens,
// the Pit Boss sign-in, choosing, naming, alerts and the ready screen, a grill nearby, and how the
// flow ends.

#include "SetupFixture.h"

#include "Cinderly/App/AppSettings.h"
#include "Cinderly/Fleet/PitBossLinkingModel.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/Setup/SetupFlowModel.h"
#include "Cinderly/SmokeService/PitBossLinking.h"
#include "DevServices/Cinderly/VendorArea.h"

#include <QtQuick/qquickitem.h>
#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

#include <chrono>

namespace setuptest {
namespace {

using apptest::waitUntil;
using Entry = cinderly::AppModel::SetupEntry;

cinderly::PitBossLinking &linking(SetupFixture &fixture)
{
    return fixture.linking();
}

bool signIn(SetupFixture &fixture, const QString &password)
{
    return fixture.signIn(password);
}

// The same, refused: true once the form shows the refusal.
bool signInRefused(SetupFixture &fixture, const QString &password)
{
    linking(fixture).setEmail(QStringLiteral("  pit@example.com "));
    linking(fixture).setPassword(password);
    fixture.click(QStringLiteral("linkAccount"));
    const bool refused = waitUntil([&] { return !linking(fixture).working() && linking(fixture).problem(); });
    fixture.view.settle();
    return refused && fixture.shown() == QStringLiteral("linkPitBossStep");
}

TEST(SetupFlow, TheFirstRunAsksForTheUnitWithoutCancelAndHoldsItsSheetOpen)
{
    SetupFixture fixture;
    ASSERT_TRUE(fixture.loadFlow(QStringLiteral("firstRun"))) << fixture.view.lastErrors().toStdString();
    EXPECT_EQ(fixture.shown(), QStringLiteral("unitsStep"));
    EXPECT_FALSE(fixture.get(QStringLiteral("setupCancel")).isVisible());
    EXPECT_EQ(fixture.get(QStringLiteral("pageMessage")).property("text").toString(),
              QStringLiteral("You can change this later in Settings."));
    // Its later screens come after the first smoker arrives, when the first run no longer shows by itself.
    EXPECT_EQ(fixture.model().presentedSetup(), (Entry{Entry::Kind::firstRun, {}}));

    fixture.click(QStringLiteral("unitTileC"));
    EXPECT_EQ(fixture.model().settings()->unit(), cinderly::TemperatureUnit::celsius);
    EXPECT_EQ(fixture.shown(), QStringLiteral("addSmokerStep"));
    EXPECT_TRUE(fixture.get(QStringLiteral("setupBack")).isVisible());

    // Back: the unit chosen before is the selected tile, and choosing it again moves on.
    fixture.click(QStringLiteral("setupBack"));
    EXPECT_EQ(fixture.shown(), QStringLiteral("unitsStep"));
    EXPECT_TRUE(fixture.get(QStringLiteral("unitTileC")).property("selected").toBool());
    EXPECT_FALSE(fixture.get(QStringLiteral("unitTileF")).property("selected").toBool());
    fixture.click(QStringLiteral("unitTileC"));
    EXPECT_EQ(fixture.shown(), QStringLiteral("addSmokerStep"));
}

// A user who has smokers is not adding a first one: the ways to add a smoker say so by the
// account's smokers, on every way to the screen, and follow the smokers as they arrive.
TEST(SetupFlow, TheWaysToAddASmokerSpeakOfAFirstOneOnlyWithoutSmokers)
{
    struct Row
    {
        const char *name;
        int smokers;
        const char *entry;
        const char *title;
    };
    const Row rows[] = {
        {"File › Add Smoker… with two smokers", 2, "addSmoker", "Add a smoker"},
        {"File › Add Smoker… with none", 0, "addSmoker", "Add your first smoker"},
        {"the first run", 0, "firstRun", "Add your first smoker"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SetupFixture fixture(row.smokers);
        fixture.model().setPresentedSetup(Entry::fromIdentity(QString::fromLatin1(row.entry)));
        ASSERT_TRUE(fixture.loadFlow(QString::fromLatin1(row.entry))) << fixture.view.lastErrors().toStdString();
        if (fixture.shown() == QStringLiteral("unitsStep"))
            fixture.click(QStringLiteral("unitTileF"));
        ASSERT_EQ(fixture.shown(), QStringLiteral("addSmokerStep"));
        const QList<QQuickItem *> titles = viewtest::shownItems(fixture.view.root(), QStringLiteral("pageTitle"));
        ASSERT_EQ(titles.size(), 1);
        EXPECT_EQ(titles.front()->property("text").toString(), QLatin1String(row.title));
    }

    // The first smoker added while the screen shows.
    SetupFixture fixture;
    ASSERT_TRUE(fixture.loadFlow(QStringLiteral("addSmoker")));
    QQuickItem &title = fixture.get(QStringLiteral("pageTitle"));
    EXPECT_EQ(title.property("text").toString(), QStringLiteral("Add your first smoker"));
    cinderly::Smoker offset;
    offset.id = QStringLiteral("smk-offset");
    offset.name = QStringLiteral("Offset");
    fixture.model().store()->upsertSmoker(offset);
    EXPECT_EQ(title.property("text").toString(), QStringLiteral("Add a smoker"));
}

TEST(SetupFlow, EveryOtherEntryOpensOnItsScreenWithCancel)
{
    struct Row
    {
        const char *entry;
        const char *screen;
    };
    const Row rows[] = {
        {"addSmoker", "addSmokerStep"},
        {"linkPitBoss", "linkPitBossStep"},
        {"nearby", "nearbyGrillStep"},
        {"chooseGrills:va-unknown", "chooseGrillsStep"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.entry);
        SetupFixture fixture;
        fixture.model().setPresentedSetup(Entry::fromIdentity(QString::fromLatin1(row.entry)));
        ASSERT_TRUE(fixture.loadFlow(QString::fromLatin1(row.entry))) << fixture.view.lastErrors().toStdString();
        EXPECT_EQ(fixture.shown(), QString::fromLatin1(row.screen));
        ASSERT_TRUE(fixture.get(QStringLiteral("setupCancel")).isVisible());
        QSignalSpy closes(fixture.flow(), &cinderly::SetupFlowModel::closeRequested);
        fixture.click(QStringLiteral("setupCancel"));
        EXPECT_EQ(closes.size(), 1);
    }
}

TEST(SetupFlow, ALinkedAccountsGrillIsAddedNamedAndStartsASmokeHalfASecondLater)
{
    SetupFixture fixture;
    fixture.model().setPresentedSetup(Entry{Entry::Kind::linkPitBoss, {}});
    ASSERT_TRUE(fixture.loadFlow(QStringLiteral("linkPitBoss"))) << fixture.view.lastErrors().toStdString();
    ASSERT_TRUE(signIn(fixture, devservices::VendorArea::acceptedPassword));
    const auto links = fixture.harness.cinderly.received("POST", QStringLiteral("api/v1/vendor-accounts"));
    ASSERT_EQ(links.size(), 1u);
    EXPECT_TRUE(links.back().body.contains(R"("email":"pit@example.com")"));

    // The one grill of the account is chosen at first.
    ASSERT_TRUE(fixture.get(QStringLiteral("addGrills")).isEnabled());
    EXPECT_EQ(fixture.get(QStringLiteral("addGrills")).property("text").toString(), QStringLiteral("Add 1 Grill"));
    fixture.click(QStringLiteral("addGrills"));
    ASSERT_TRUE(fixture.waitFor(QStringLiteral("nameSmokerStep")));
    ASSERT_EQ(fixture.flow()->addedCount(), 1);
    ASSERT_EQ(fixture.model().store()->smokers().size(), 1);

    // An unchanged name goes on without a request; so a changed one is what reaches the service.
    QObject *naming = fixture.object(QStringLiteral("nameSmokerModel"));
    ASSERT_TRUE(naming);
    naming->setProperty("name", QStringLiteral("  Offset\t"));
    fixture.click(QStringLiteral("saveName"));
    ASSERT_TRUE(fixture.waitFor(QStringLiteral("alertsStep")));
    EXPECT_EQ(fixture.model().store()->smokers().first().name, QStringLiteral("Offset"));

    fixture.click(QStringLiteral("notNow"));
    EXPECT_EQ(fixture.alertRequests, 0);
    ASSERT_TRUE(fixture.waitFor(QStringLiteral("readyStep")));
    EXPECT_EQ(fixture.get(QStringLiteral("startSmoke")).property("text").toString(), QStringLiteral("Start a Smoke with Offset"));
    EXPECT_EQ(fixture.flow()->readyTitle(), QStringLiteral("Offset is ready"));

    QSignalSpy closes(fixture.flow(), &cinderly::SetupFlowModel::closeRequested);
    const QString smokerID = fixture.model().store()->smokers().first().id;
    fixture.click(QStringLiteral("startSmoke"));
    EXPECT_EQ(closes.size(), 1);
    EXPECT_TRUE(fixture.model().settings()->hasCompletedSetup());
    EXPECT_EQ(fixture.model().presentedSetup(), std::nullopt);
    EXPECT_EQ(fixture.model().selectedTab(), cinderly::AppModel::AppTab::smokes);
    EXPECT_EQ(fixture.model().newSmokeSmokerID(), smokerID);
    EXPECT_FALSE(fixture.model().newSmokeRequested());
    // The request still comes once the sheet is gone.
    fixture.view.load(QStringLiteral("Item {}"));
    fixture.harness.clock.advance(std::chrono::milliseconds(499));
    QCoreApplication::processEvents();
    EXPECT_FALSE(fixture.model().newSmokeRequested());
    fixture.harness.clock.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(waitUntil([&] { return fixture.model().newSmokeRequested(); }));
}

TEST(SetupFlow, ANameIsCheckedBeforeItIsSentAndARefusedRenameStaysOnTheScreen)
{
    SetupFixture fixture;
    ASSERT_TRUE(fixture.loadFlow(QStringLiteral("linkPitBoss"))) << fixture.view.lastErrors().toStdString();
    ASSERT_TRUE(signIn(fixture, devservices::VendorArea::acceptedPassword));
    fixture.click(QStringLiteral("addGrills"));
    ASSERT_TRUE(fixture.waitFor(QStringLiteral("nameSmokerStep")));
    QObject *naming = fixture.object(QStringLiteral("nameSmokerModel"));
    ASSERT_TRUE(naming);
    EXPECT_EQ(fixture.get(QStringLiteral("smokerName")).property("text").toString(), QStringLiteral("Backyard"));
    EXPECT_EQ(fixture.get(QStringLiteral("smokerSummary")).property("text").toString(),
              fixture.model().store()->smokers().first().profile.summaryLine(cinderly::TemperatureUnit::fahrenheit));
    const QString renamePath = QStringLiteral("api/v1/smokers/{}");
    const auto save = [&](const QString &name) {
        naming->setProperty("name", name);
        fixture.click(QStringLiteral("saveName"));
        return fixture.get(QStringLiteral("nameProblem")).property("text").toString();
    };

    EXPECT_EQ(save(QStringLiteral("   ")), QStringLiteral("Enter a name."));
    EXPECT_EQ(save(QString(51, u'x')), QStringLiteral("Use 50 characters or fewer."));
    EXPECT_TRUE(fixture.harness.cinderly.received("PATCH", renamePath).empty());

    fixture.harness.cinderly.failNext("PATCH", renamePath, {.status = 503, .code = QStringLiteral("unavailable")});
    naming->setProperty("name", QStringLiteral("Offset"));
    fixture.click(QStringLiteral("saveName"));
    ASSERT_TRUE(waitUntil([&] { return !naming->property("saving").toBool(); }));
    fixture.view.settle();
    EXPECT_NE(fixture.get(QStringLiteral("nameProblem")).property("text").toString(), QStringLiteral("Use 50 characters or fewer."));
    EXPECT_EQ(fixture.shown(), QStringLiteral("nameSmokerStep"));

    // The name it has, with blanks around it, goes on without a request.
    const std::size_t sent = fixture.harness.cinderly.received("PATCH", renamePath).size();
    naming->setProperty("name", QStringLiteral(" Backyard\t"));
    fixture.click(QStringLiteral("saveName"));
    EXPECT_EQ(fixture.shown(), QStringLiteral("alertsStep"));
    EXPECT_EQ(fixture.harness.cinderly.received("PATCH", renamePath).size(), sent);
}

TEST(SetupFlow, OpenedForALinkedAccountItLoadsThatAccountsGrills)
{
    SetupFixture fixture;
    cinderly::LiveService *service = fixture.model().store()->service().liveService();
    const cinderly::LinkedAccount linked =
        apptest::runTask(service->linkPitBoss(QStringLiteral("pit@example.com"), devservices::VendorArea::acceptedPassword));
    const QString entry = QStringLiteral("chooseGrills:") + linked.account.id;
    fixture.model().setPresentedSetup(Entry::fromIdentity(entry));
    ASSERT_TRUE(fixture.loadFlow(entry)) << fixture.view.lastErrors().toStdString();
    ASSERT_TRUE(waitUntil([&] { return linking(fixture).grills().size() == 1; }));
    fixture.view.settle();
    EXPECT_EQ(*linking(fixture).accountID(), linked.account.id);
    EXPECT_FALSE(fixture.get(QStringLiteral("loadingGrills")).isVisible());
    EXPECT_FALSE(fixture.get(QStringLiteral("noGrills")).isVisible());
    EXPECT_TRUE(fixture.get(QStringLiteral("grillButton_") + linking(fixture).grills().first().id).isEnabled());
}

TEST(SetupFlow, RefusedCredentialsShowTheServicesSentenceAndNeedThePasswordAgain)
{
    SetupFixture fixture;
    ASSERT_TRUE(fixture.loadFlow(QStringLiteral("linkPitBoss"))) << fixture.view.lastErrors().toStdString();
    ASSERT_TRUE(signInRefused(fixture, QStringLiteral("wrong")));
    EXPECT_TRUE(fixture.get(QStringLiteral("linkProblemSection")).isVisible());
    EXPECT_EQ(fixture.get(QStringLiteral("linkProblem")).property("text").toString(),
              QStringLiteral("Pit Boss didn't accept that email and password. Check them and try again."));
    EXPECT_EQ(fixture.get(QStringLiteral("linkPassword")).property("text").toString(), QString());
    EXPECT_FALSE(fixture.get(QStringLiteral("linkAccount")).isEnabled());
    EXPECT_FALSE(fixture.get(QStringLiteral("showGrills")).isVisible());
    EXPECT_EQ(fixture.shown(), QStringLiteral("linkPitBossStep"));
}

TEST(SetupFlow, AnAccountAlreadyLinkedShowsItsGrills)
{
    SetupFixture fixture;
    ASSERT_TRUE(fixture.loadFlow(QStringLiteral("linkPitBoss"))) << fixture.view.lastErrors().toStdString();
    ASSERT_TRUE(signIn(fixture, devservices::VendorArea::acceptedPassword));
    fixture.click(QStringLiteral("setupBack"));
    ASSERT_TRUE(fixture.waitFor(QStringLiteral("linkPitBossStep")));
    // The e-mail stays for the run; the same account again is refused as linked.
    EXPECT_EQ(fixture.get(QStringLiteral("linkEmail")).property("text").toString(), QStringLiteral("  pit@example.com "));
    ASSERT_TRUE(signInRefused(fixture, devservices::VendorArea::acceptedPassword));
    EXPECT_TRUE(fixture.get(QStringLiteral("showGrills")).isVisible());
    EXPECT_EQ(fixture.get(QStringLiteral("linkProblem")).property("text").toString(),
              QStringLiteral("This Pit Boss account is already linked."));
    fixture.click(QStringLiteral("showGrills"));
    EXPECT_TRUE(fixture.waitFor(QStringLiteral("chooseGrillsStep")));
}

TEST(SetupFlow, TheAccountsSmokerLimitBoundsTheChoice)
{
    struct Row
    {
        int smokers;
        bool canAdd;
        const char *footer;
    };
    const Row rows[] = {
        {0, true, ""},
        {3, true, ""},
        {10, false, "You can add 0 more. An account can have 10 smokers."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.smokers);
        SetupFixture fixture(row.smokers);
        ASSERT_EQ(fixture.model().store()->smokers().size(), row.smokers);
        ASSERT_TRUE(fixture.loadFlow(QStringLiteral("linkPitBoss"))) << fixture.view.lastErrors().toStdString();
        ASSERT_TRUE(signIn(fixture, devservices::VendorArea::acceptedPassword));
        EXPECT_EQ(fixture.get(QStringLiteral("addGrills")).isEnabled(), row.canAdd);
        EXPECT_EQ(fixture.get(QStringLiteral("limitFooter")).property("text").toString(), QString::fromLatin1(row.footer));
        const QString grillID = linking(fixture).grills().first().id;
        EXPECT_EQ(fixture.get(QStringLiteral("grillButton_") + grillID).isEnabled(), row.canAdd);
    }
}

TEST(SetupFlow, AlertsWithNothingAddedEndTheFlowAsSetUp)
{
    SetupFixture fixture;
    fixture.model().setPresentedSetup(Entry{Entry::Kind::addSmoker, {}});
    ASSERT_TRUE(fixture.loadFlow(QStringLiteral("addSmoker"))) << fixture.view.lastErrors().toStdString();
    fixture.flow()->push(QStringLiteral("alerts"));
    ASSERT_TRUE(fixture.waitFor(QStringLiteral("alertsStep")));
    QSignalSpy closes(fixture.flow(), &cinderly::SetupFlowModel::closeRequested);
    // Whatever the desktop answers, the flow goes on once it has.
    fixture.click(QStringLiteral("turnOnAlerts"));
    ASSERT_TRUE(waitUntil([&] { return closes.size() == 1; }));
    EXPECT_EQ(fixture.alertRequests, 1);
    EXPECT_TRUE(fixture.model().settings()->hasCompletedSetup());
    EXPECT_EQ(fixture.model().presentedSetup(), std::nullopt);
    EXPECT_EQ(fixture.model().selectedTab(), cinderly::AppModel::AppTab::dashboard);
}

TEST(SetupFlow, NamesFromTheServiceShowAsTyped)
{
    SetupFixture fixture;
    ASSERT_TRUE(fixture.loadFlow(QStringLiteral("linkPitBoss"))) << fixture.view.lastErrors().toStdString();
    const QString markup = QStringLiteral("<img src='file:///etc/hostname'><b>Backyard</b>");
    cinderly::DiscoveredGrill grill{.id = QStringLiteral("g-1"), .nickname = markup,
                                    .status = cinderly::DiscoveredGrill::Status::ready};
    linking(fixture).apply({grill}, QStringLiteral("va-1"));
    fixture.flow()->push(QStringLiteral("choose"));
    ASSERT_TRUE(fixture.waitFor(QStringLiteral("chooseGrillsStep")));
    const QQuickItem &name = fixture.get(QStringLiteral("grillName"));
    EXPECT_EQ(name.property("text").toString(), markup);
    EXPECT_EQ(name.property("textFormat").toInt(), int(Qt::PlainText));

    fixture.flow()->grillsAdded({cinderly::Smoker{.id = QStringLiteral("sm-1"), .name = markup}});
    fixture.flow()->push(QStringLiteral("ready"));
    ASSERT_TRUE(fixture.waitFor(QStringLiteral("readyStep")));
    const QQuickItem &title = fixture.get(QStringLiteral("pageTitle"));
    EXPECT_EQ(title.property("text").toString(), markup + QStringLiteral(" is ready"));
    EXPECT_EQ(title.property("textFormat").toInt(), int(Qt::PlainText));
}

TEST(SetupFlow, TheNearbySearchSaysItIsNotAvailableInThisBuild)
{
    SetupFixture fixture;
    ASSERT_TRUE(fixture.loadFlow(QStringLiteral("addSmoker"))) << fixture.view.lastErrors().toStdString();
    fixture.click(QStringLiteral("addNearby"));
    ASSERT_TRUE(fixture.waitFor(QStringLiteral("nearbyGrillStep")));
    EXPECT_TRUE(fixture.get(QStringLiteral("startSearching")).isVisible());
    EXPECT_FALSE(fixture.get(QStringLiteral("scannerSection")).isVisible());

    fixture.click(QStringLiteral("startSearching"));
    EXPECT_FALSE(fixture.get(QStringLiteral("startSearching")).isVisible());
    EXPECT_EQ(fixture.get(QStringLiteral("scannerProblem")).property("text").toString(),
              QStringLiteral("Finding a grill nearby isn't available in this build yet. Link your Pit Boss account instead."));
    EXPECT_FALSE(fixture.get(QStringLiteral("noGrillNearby")).isVisible());
    EXPECT_FALSE(fixture.get(QStringLiteral("searchAgain")).isVisible());
    EXPECT_FALSE(fixture.get(QStringLiteral("chosenSection")).isVisible());

    // Nor can a grill found nearby be proven the user's.
    cinderly::LiveService *service = fixture.model().store()->service().liveService();
    EXPECT_THROW(
        try {
            apptest::runTask(service->proveNearbyGrill({}, QStringLiteral("secret")));
        } catch (const cinderly::ServiceError &error) {
            EXPECT_EQ(error.errorDescription(),
                      QStringLiteral("Finding a grill nearby isn't available in this build yet. Link your Pit Boss account instead."));
            throw;
        },
        cinderly::ServiceError);
}

} // namespace
} // namespace setuptest
