/*
 * Checks the application model's start, links, first run, device registration and settings against
 * the in-process services of AppHarness. A test usually arranges the account, smokers and failures
 * first, then starts the model, since the first load follows at once. Work that depends on the
 * services is awaited with waitUntil, while waits on the harness's test clock move only when a
 * test advances it. The outcome is read from the model, its store and the requests the service
 * received.
 */
#include "AppFixture.h"

#include "Cinderly/App/AppServices.h"
#include "Cinderly/Fleet/FleetActions.h"
#include "DevServices/Cinderly/CinderlyDevService.h"
#include "Cinderly/App/IntentPerformer.h"
#include "DevServices/Cinderly/LiveSocketArea.h"
#include "DevServices/Cinderly/CooksArea.h"

#include "Cinderly/Domain/PendingActionQueue.h"

#include "TesselAccount/AccountModel.h"

#include "TestSupport/EnvironmentVariable.h"

#include "Platform/UserDefaults.h"

#include <QtCore/qfile.h>

#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

namespace apptest {
namespace {

using cinderly::AppModel;
using cinderly::FleetStore;

// Before start() the model has a store and a live service but no account, promo, support or
// client. The second start() must change nothing, which the counts of one for the store change,
// the category registration and the log line show.
TEST(AppModel, StartsOnceWithTheAccountItsModelsAndAServiceThatCanSend)
{
    AppHarness harness;
    AppModel &model = harness.model();
    EXPECT_FALSE(model.account());
    EXPECT_FALSE(model.promo());
    EXPECT_FALSE(model.madeSupport());
    EXPECT_EQ(model.selectedTab(), AppModel::AppTab::dashboard);
    EXPECT_FALSE(model.liveService()->hasClient());

    // The log and the spy have to exist before start(), or they would miss what it reports.
    AppLog log;
    QSignalSpy storeChanged(&model, &AppModel::storeChanged);
    model.start();
    model.start();
    ASSERT_TRUE(model.account());
    EXPECT_TRUE(model.account()->isSignedIn());
    EXPECT_TRUE(model.promo());
    EXPECT_TRUE(model.madeSupport());
    EXPECT_TRUE(model.liveService()->hasClient());
    EXPECT_TRUE(model.showsMain());
    EXPECT_EQ(storeChanged.size(), 1);
    EXPECT_EQ(harness.categoryRegistrations, 1);
    EXPECT_EQ(log.matching(QStringLiteral("Cinderly started: demo = false, channel = ")).size(), 1);
}

// Started while the service fails, the application sends a quick note the widget queued as soon
// as "Try again" loads the store, not at the next activation of its window.
TEST(AppModel, AQueuedQuickNoteGoesWhenTryAgainLoadsTheStoreAfterAFailedStart)
{
    AppHarness harness;
    // Needs the harness's folder, so it comes after the harness, and it must be set before the
    // first use of the pending action queue so that the note is written and read in the temporary
    // folder.
    const testsupport::EnvironmentVariable container("CINDERLY_SHARED_CONTAINER",
                                                     QFile::encodeName(harness.folder.filePath(QStringLiteral("group"))));
    // A copy, so the id and the active cook stay as they were here whatever the service does to
    // its own entry later.
    const cinderly::models::Smoker smoker = harness.addSmoker(QStringLiteral("Backyard"), true);
    devservices::CooksArea &cooks = harness.cinderly.area<devservices::CooksArea>();
    const cinderly::Date recording = cooks.find(harness.accountID, *smoker.activeCookId)->cook.startedAt.date();
    ASSERT_TRUE(cinderly::appendPendingAction(
        {QUuid::createUuid(), recording, cinderly::PendingAction::Mark{smoker.id, cinderly::MarkPreset::spritzed, std::nullopt}}));
    // Set before start(), so that the first load is the one that meets the 503.
    harness.cinderly.failNext("GET", QStringLiteral("api/v1/smokers"), {.status = 503, .code = QStringLiteral("unavailable")});

    AppModel &model = harness.model();
    model.start();
    ASSERT_TRUE(waitUntil([&] { return model.store()->loadProblem().has_value(); }));
    // The failed load must leave the note queued; a note dropped here could not be sent by the
    // refresh below.
    EXPECT_EQ(cinderly::readPendingActions().size(), 1);

    // Stands for "Try again". Nothing activates a window in this test, so the load alone has to
    // trigger the sending.
    runTask(model.liveService()->refresh(true));
    // The service has the note before the application hears so and takes it out of the queue.
    EXPECT_TRUE(waitUntil([&] { return cinderly::readPendingActions().isEmpty(); }));
    // Exactly one mark: the note was neither lost nor sent twice by the two loads.
    EXPECT_EQ(cooks.find(harness.accountID, *smoker.activeCookId)->marks.size(), 1u);
}

TEST(AppModel, PreviewsMakeNoAccountAndKeepTheFirstStore)
{
    AppHarness harness;
    // The flag has to be set before the model is built, so this test makes its own model instead
    // of using harness.model(). Declared after the harness, that model is also destroyed first, as
    // the environment's callbacks require.
    AppModel::Environment environment = harness.environment();
    environment.runningForPreviews = true;
    AppModel model(environment);
    FleetStore *first = model.store();
    model.start();
    EXPECT_FALSE(model.account());
    EXPECT_EQ(model.store(), first);
    // Notification categories are registered even for previews; it is the account and the new
    // store that are left out.
    EXPECT_EQ(harness.categoryRegistrations, 1);
}

TEST(AppModel, AStoreReplacedByARebuildNoLongerReachesTheModel)
{
    AppHarness harness;
    harness.addSmoker(QStringLiteral("Kitchen"), false);
    AppModel &model = harness.model();
    // start() replaces the store made with the model and announces the old one through
    // storeRetiring. The QPointer turns null when that store is deleted, so it can show both that
    // the store still exists and that it is later gone.
    QPointer<FleetStore> retired;
    QObject::connect(&model, &AppModel::storeRetiring, [&](FleetStore *store) { retired = store; });
    model.start();
    ASSERT_TRUE(retired);

    // A link held while the new store loads: the old one, loaded or not, never delivers it.
    model.open(QStringLiteral("cinderly://smoker/smk-1"));
    ASSERT_TRUE(model.pendingLink());
    // Makes the old store look loaded and report a change, which would deliver the link if the
    // model still listened to it. This has to happen before the event loop turns, because the old
    // store is deleted then.
    retired->setHasLoaded(true);
    retired->mergeSmokes({}, true);
    EXPECT_TRUE(model.pendingLink());
    EXPECT_EQ(model.selectedTab(), AppModel::AppTab::dashboard);

    ASSERT_TRUE(waitUntil([&] { return model.isReady(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(retired) << "dropped once the event loop turned";
    EXPECT_FALSE(model.pendingLink());
    // The settings tab with the devices showing is how delivery of a smoker link is seen here, now
    // that the new store has loaded.
    EXPECT_EQ(model.selectedTab(), AppModel::AppTab::settings);
    EXPECT_TRUE(model.showsDevices());
}

TEST(AppModel, LinksOpenOnlyWellFormedTargetsWithIdsTheServicesCouldIssue)
{
    struct Row
    {
        const char *link;
        std::optional<QString> selected;
    };
    // Scheme and host must match in lower case, while a further path segment or a query is
    // ignored: "smoke/s1/extra" selects "s1". Ids are refused when missing, when they are "..",
    // plain or escaped, or when they hold an escaped slash, a space or a non-ASCII character.
    const Row rows[] = {
        {"cinderly://smoke/abc", QStringLiteral("abc")},
        {"cinderly://smoke/s1/extra", QStringLiteral("s1")},
        {"cinderly://smoke/smoke-7?from=widget", QStringLiteral("smoke-7")},
        {"CINDERLY://smoke/abc", std::nullopt},
        {"cinderly://SMOKE/abc", std::nullopt},
        {"https://smoke/abc", std::nullopt},
        {"cinderly://pizza/abc", std::nullopt},
        {"cinderly://smoke", std::nullopt},
        {"cinderly://smoke/", std::nullopt},
        {"cinderly://smoke/%2E%2E", std::nullopt},
        {"cinderly://smoke/..", std::nullopt},
        {"cinderly://smoke/a%2Fb", std::nullopt},
        {"cinderly://smoke/a%20b", std::nullopt},
        {"cinderly://smoke/%E2%80%AE", std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.link);
        // A new harness for each row, so a smoke selected by one link cannot pass for the result
        // of the next. The model is never started: smoke links take effect at once, unlike the
        // smoker and cook links held in other tests.
        AppHarness harness({.storedAccount = false});
        AppModel &model = harness.model();
        // Neither the tab a model begins with nor the one a smoke link opens, so a refused link
        // that moved the tab at all would be noticed.
        model.setSelectedTab(AppModel::AppTab::settings);
        model.open(QString::fromLatin1(row.link));
        EXPECT_EQ(model.selectedSmokeID(), row.selected);
        EXPECT_EQ(model.selectedTab(), row.selected ? AppModel::AppTab::smokes : AppModel::AppTab::settings);
    }
    AppHarness harness({.storedAccount = false});
    // The letters are all acceptable in an id, as "abc" shows above, so it is the length of 129
    // that gets this link refused.
    harness.model().open(QStringLiteral("cinderly://smoke/") + QString(129, u'a'));
    EXPECT_FALSE(harness.model().selectedSmokeID());
}

TEST(AppModel, OnlyTheNewestLinkIsHeldUntilReady)
{
    AppHarness harness;
    const QString idle = harness.addSmoker(QStringLiteral("Patio"), false).id;
    AppModel &model = harness.model();
    // The cook link is held first and then replaced by the smoker link; were both queued, the cook
    // would still be pending or be opened after the load.
    model.open(QStringLiteral("cinderly://cook/cook-99"));
    model.open(QStringLiteral("cinderly://smoker/") + idle);
    ASSERT_TRUE(model.pendingLink());
    EXPECT_EQ(*model.pendingLink(), AppModel::PendingLink{AppModel::PendingLink::Smoker{idle}});
    ASSERT_TRUE(harness.startAndLoad());
    ASSERT_TRUE(waitUntil([&] { return model.showsDevices(); }));
    EXPECT_FALSE(model.pendingLink());
    EXPECT_EQ(model.selectedTab(), AppModel::AppTab::settings);
}

TEST(AppModel, TheReadinessWaitGivesUpAfterTenSecondsOfPolls)
{
    AppHarness harness;
    // The fleet is never answered.
    harness.cinderly.failNext("GET", QStringLiteral("api/v1/smokers"), {.delay = std::chrono::hours(1), .times = 100});
    AppModel &model = harness.model();
    // The fleet's delay runs on the service clock, which this test never advances, so the answer
    // cannot arrive however far the application's clock moves.
    const auto wait = platform::launchDetached(model.waitUntilReady());
    int polls = 0;
    while (!wait.isFinished() && polls < 200) {
        platform::runPendingTasks();
        QCoreApplication::processEvents();
        // A deadline exactly one poll away counts as a poll; any other is reached without
        // counting. Another wait of the same length may be counted too, and a poll interrupted by
        // an earlier deadline is missed, hence the tolerance of two around 100 below.
        if (harness.clock.nextDeadline() == harness.clock.now() + AppModel::readinessPoll) {
            harness.clock.advance(AppModel::readinessPoll);
            ++polls;
        } else if (const auto next = harness.clock.nextDeadline()) {
            harness.clock.advanceTo(*next);
        }
    }
    ASSERT_TRUE(wait.isFinished());
    EXPECT_FALSE(wait.result());
    EXPECT_NEAR(polls, 100, 2);
}

// Where the system pushes, the push token's arrival registers the device at each start; here
// the start itself does, while signed in with alerts on.
TEST(AppModel, ASignedInStartWithAlertsOnRegistersThisDevice)
{
    struct Row
    {
        const char *name;
        bool signedIn;
        bool alertsOn;
        bool registers;
    };
    const Row rows[] = {
        {"signed in, alerts on", true, true, true},
        {"signed in, alerts off", true, false, false},
        {"signed out", false, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AppHarness harness({.storedAccount = row.signedIn});
        // Written before the model is made, so that its settings find the value already there.
        EXPECT_TRUE(harness.defaults->setBool(cinderly::AppSettings::alertsOnThisDeviceKey(), row.alertsOn));
        AppModel &model = harness.model();
        model.start();
        const QString devices = QStringLiteral("api/v1/devices");
        if (row.registers) {
            ASSERT_TRUE(waitUntil([&] { return harness.cinderly.received("POST", devices).size() == 1; }));
            EXPECT_TRUE(waitUntil([&] { return harness.defaults->contains(cinderly::LiveService::registeredDeviceKey()); }));
            continue;
        }
        // The store's first load goes out after anything the start sends.
        if (row.signedIn) {
            // Seeing this request proves that a registration, had there been one, would already
            // have been received. Signed out there is no such request to wait for, so that row
            // just runs the pending work once.
            ASSERT_TRUE(waitUntil([&] { return !harness.cinderly.received("GET", QStringLiteral("api/v1/smokers")).empty(); }));
        }
        platform::runPendingTasks();
        QCoreApplication::processEvents();
        EXPECT_TRUE(harness.cinderly.received("POST", devices).empty());
    }
}

TEST(AppModel, FirstRunShowsOnlyForAnAccountTheServiceAnsweredHasNoSmokers)
{
    struct Row
    {
        const char *name;
        bool hasSmoker;
        // Makes the first load end as the row says.
        std::function<void(AppHarness &)> before;
        bool firstRun;
    };
    // An empty fleet means first run only when the service answered: "unreachable, no smokers" has
    // the same empty list as the first row and must not show it.
    const Row rows[] = {
        {"answered, no smokers", false, [](AppHarness &) {}, true},
        {"answered, a smoker", true, [](AppHarness &) {}, false},
        {"unreachable", true, [](AppHarness &harness) { harness.cinderly.stopListening(); }, false},
        {"unreachable, no smokers", false, [](AppHarness &harness) { harness.cinderly.stopListening(); }, false},
        {"failing", true,
         [](AppHarness &harness) {
             // Repeated 100 times so that retries fail as well. The smokers request itself is not
             // made to fail, so this row shows that a failure elsewhere in the load is enough.
             harness.cinderly.failNext("GET", QStringLiteral("api/v1/me"), {.status = 503, .code = QStringLiteral("unavailable"), .times = 100});
         },
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AppHarness harness;
        if (row.hasSmoker)
            harness.addSmoker(QStringLiteral("Backyard"), true);
        // Runs after the smoker is added and before the model starts, so the first load already
        // meets the failure.
        row.before(harness);
        AppModel &model = harness.model();
        model.start();
        // hasLoaded() also turns true after a load that failed, so the other rows wait for smokers
        // or a problem too. The first-run row gets neither and would time out on that condition.
        ASSERT_TRUE(waitUntil([&] { return model.store()->hasLoaded() && (row.firstRun || !model.store()->smokers().isEmpty() || model.store()->loadProblem()); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(model.needsFirstRun(), row.firstRun);
    }

    // Back online, the smokers arrive and first-run never showed.
    AppHarness harness;
    harness.addSmoker(QStringLiteral("Backyard"), true);
    harness.cinderly.stopListening();
    AppModel &model = harness.model();
    model.start();
    ASSERT_TRUE(waitUntil([&] { return model.store()->hasLoaded(); }));
    bool everShown = model.needsFirstRun();
    // Follows each change, because a first run shown briefly between the failed load and the
    // arrival of the smokers would be missed by the check at the end.
    QObject::connect(&model, &AppModel::firstRunChanged, &model, [&] { everShown = everShown || model.needsFirstRun(); });
    ASSERT_TRUE(harness.cinderly.listenAgain());
    model.actions()->refresh(true);
    ASSERT_TRUE(waitUntil([&] { return model.store()->smokers().size() == 1; }));
    EXPECT_FALSE(everShown);
    EXPECT_FALSE(model.needsFirstRun());
}

// A setpoint step made as Cinderly starts for it (the widget's button) may arrive before the grill's
// first reading: it waits for the setpoint within the readiness wait, and says it has none only
// when none came.
TEST(AppModel, ASetpointStepWaitsForTheGrillsFirstSetpointWithinTheReadinessWait)
{
    for (const bool readingComes : {true, false}) {
        SCOPED_TRACE(readingComes ? "a reading comes" : "no reading comes");
        // The reading reaches the application over the smoker's live socket, as the grill's do.
        AppHarness harness({.liveFeeds = true});
        const QString smoker = harness.addSmoker(QStringLiteral("Backyard"), true).id;
        AppModel &model = harness.model();
        ASSERT_TRUE(harness.startAndLoad());
        // The loaded fleet carries no setpoint yet; without this the step could be sent at once
        // and the wait would go untested.
        ASSERT_FALSE(model.store()->setpoint(smoker));
        const auto step = platform::launchDetached(model.stepSetpoint(smoker, 1));
        // Lets the step run up to its wait before the reading is published.
        platform::runPendingTasks();
        if (readingComes) {
            cinderly::models::Reading reading;
            reading.receivedAt = cinderly::models::Timestamp::now();
            reading.unit = cinderly::models::TemperatureUnit::fahrenheit;
            reading.grill = 224;
            reading.setpoint = 225;
            reading.state.power = true;
            // Recorded with the cook and then published on the socket: the publishing is what
            // reaches the running application, through the live feed enabled above.
            ASSERT_TRUE(harness.cinderly.area<devservices::CooksArea>().record(smoker, reading));
            harness.cinderly.area<devservices::LiveSocketArea>().publishReading(
                smoker, {smoker, model.store()->activeCook(smoker)->id, reading, std::nullopt, std::nullopt});
            // Reached the store while the step's wait has not moved on.
            ASSERT_TRUE(waitUntil([&] { return model.store()->setpoint(smoker).has_value(); }, std::chrono::seconds(20)));
            // The setpoint is in the store, but the test clock has not moved, so the step is still
            // in its wait. It notices the setpoint when the loop below advances the clock.
            ASSERT_FALSE(step.isFinished());
        }
        int polls = 0;
        // Jumps from deadline to deadline, so the whole readiness wait passes without real
        // waiting. The limit of 400 rounds ends the loop if the step never finishes, and the
        // assertion after it then fails.
        while (!step.isFinished() && polls < 400) {
            platform::runPendingTasks();
            QCoreApplication::processEvents();
            if (const auto next = harness.clock.nextDeadline())
                harness.clock.advanceTo(*next);
            ++polls;
        }
        ASSERT_TRUE(step.isFinished());
        if (readingComes) {
            EXPECT_NO_THROW(step.result());
            // One command in all: the step waited for the setpoint and was then sent once. The
            // braces in the path stand for the smoker's id.
            EXPECT_EQ(harness.cinderly.received("POST", QStringLiteral("api/v1/smokers/{}/commands")).size(), 1u);
        } else {
            try {
                // result() rethrows what the step threw. If it returns normally, the next line
                // records the failure, since the catch block would be skipped without a word.
                step.result();
                ADD_FAILURE() << "a step without a setpoint was answered";
            } catch (const cinderly::IntentFailure &failure) {
                EXPECT_EQ(failure.message(), QStringLiteral("Backyard hasn't reported its setpoint yet. Nothing was sent."));
            }
            EXPECT_TRUE(harness.cinderly.received("POST", QStringLiteral("api/v1/smokers/{}/commands")).empty());
        }
    }
}

TEST(AppModel, TurningAlertsOffIsPutBackWhenTheServiceRefusesAndStaysLocalWhileSignedOut)
{
    {
        AppHarness harness;
        AppModel &model = harness.model();
        ASSERT_TRUE(harness.startAndLoad());
        // The registration at start comes first.
        ASSERT_TRUE(waitUntil([&] { return harness.cinderly.received("POST", QStringLiteral("api/v1/devices")).size() == 1; }));
        // Set after the registration at start has been received; set earlier, the 500 would hit
        // that request and not the one that turns alerts off.
        harness.cinderly.failNext("POST", QStringLiteral("api/v1/devices"), {.status = 500, .code = QStringLiteral("internal")});
        model.settings()->setAlertsOnThisDevice(false);
        ASSERT_TRUE(waitUntil([&] { return model.settings()->alertsOnThisDevice(); }));
        EXPECT_EQ(harness.defaults->boolValue(cinderly::AppSettings::alertsOnThisDeviceKey()), true);
        ASSERT_TRUE(model.store()->toast());
        EXPECT_TRUE(model.store()->toast()->text.startsWith(QStringLiteral("Your alert settings didn't change. ")));
        // Put back quietly: no second registration follows.
        EXPECT_TRUE(waitUntil([&] { return harness.cinderly.received("POST", QStringLiteral("api/v1/devices")).size() >= 2; }));
        QCoreApplication::processEvents();
        // Two requests are the registration at start and the refused change. A third would mean
        // that putting the setting back had itself been sent as a change.
        EXPECT_EQ(harness.cinderly.received("POST", QStringLiteral("api/v1/devices")).size(), 2u);
    }
    AppHarness signedOut({.storedAccount = false});
    AppModel &model = signedOut.model();
    model.start();
    // Signed out there is no service to refuse the change, so it holds, sends nothing and shows no
    // toast.
    model.settings()->setAlertsOnThisDevice(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(model.settings()->alertsOnThisDevice());
    EXPECT_TRUE(signedOut.cinderly.received("POST", QStringLiteral("api/v1/devices")).empty());
    EXPECT_FALSE(model.store()->toast());
}

TEST(AppModel, TheUnitFollowsTheAccountsUnitBeingSent)
{
    AppHarness harness;
    AppModel &model = harness.model();
    model.settings()->setUnit(cinderly::TemperatureUnit::celsius);
    // The second unit is the one being sent and wins over the first, so the setting moves from
    // Celsius to Fahrenheit once the store reports a change.
    model.store()->setAccountUnit({cinderly::TemperatureUnit::celsius, cinderly::TemperatureUnit::fahrenheit});
    model.store()->mergeSmokes({}, true); // any change the store reports
    EXPECT_EQ(model.settings()->unit(), cinderly::TemperatureUnit::fahrenheit);
    // With no account unit at all, the unit chosen on this device stays. It is set again because
    // the first half of the test changed it.
    model.store()->setAccountUnit({});
    model.settings()->setUnit(cinderly::TemperatureUnit::celsius);
    model.store()->mergeSmokes({}, true);
    EXPECT_EQ(model.settings()->unit(), cinderly::TemperatureUnit::celsius);
}

// A setting the preferences turn away stays on the screen and is told in the store's toast.
TEST(AppModel, ASettingThePreferencesRefuseIsToldInTheToast)
{
    AppHarness harness;
    // Replaced before the first harness.model(), which hands the defaults to the model. This one
    // is backed by a file, so the file size limit applies; the filler takes all but 64 bytes of
    // it, and its own key and punctuation use part of those.
    harness.defaults = std::make_shared<platform::UserDefaults>(harness.folder.filePath(QStringLiteral("config/UserDefaults.json")));
    // So full that no setting fits beside it.
    ASSERT_TRUE(harness.defaults->setString(QStringLiteral("Tessel.otherApps"),
                                            QString(qsizetype(platform::UserDefaults::largestFileBytes) - 64, u'x')));
    AppModel &model = harness.model();
    model.settings()->setShowInMenuBar(false);
    EXPECT_FALSE(model.settings()->showInMenuBar());
    ASSERT_TRUE(model.store()->toast());
    // Built from the same error the preferences give past their limit, so the test checks that the
    // reason reaches the toast without repeating its wording.
    EXPECT_EQ(model.store()->toast()->text,
              cinderly::AppSettings::notSavedText(platform::FileWriteResult::pastLimit(platform::UserDefaults::largestFileBytes).errorString));
    EXPECT_EQ(model.store()->toast()->symbol, QStringLiteral("exclamationmark.triangle"));
}

} // namespace
} // namespace apptest
