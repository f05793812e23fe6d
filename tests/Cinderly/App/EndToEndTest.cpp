// The application as it runs, in this process and offscreen, against both development services:
// the browser sign-in through the Tessel service's page, then the seeded smokers in the store and
// readings of the simulated grill arriving.

#include "AppFixture.h"

#include "Cinderly/App/CinderlyApplication.h"
#include "Cinderly/App/WindowRegistry.h"
#include "DevServices/Cinderly/DevelopmentAccount.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/LiveSocketArea.h"
#include "DevServices/Cinderly/SimulatorsArea.h"
#include "DevServices/Cinderly/SmokersArea.h"
#include "DevServices/Cinderly/SmokesArea.h"
#include "Cinderly/FleetStore/FleetStore.h"

#include "ViewTestSupport/ViewHarness.h"

#include "TesselAccount/AccountModel.h"
#include "TesselAccount/SignInCallbackChannel.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/NetworkReplyAwaiter.h"
#include "Platform/Tasks/TaskScope.h"
#include "Platform/Tasks/WorkerJob.h"

#include <QtCore/qurlquery.h>
#include <QtGui/qdesktopservices.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>
#include <QtQuick/qquickwindow.h>



#include <gtest/gtest.h>



namespace apptest {
namespace {

// Stands for the desktop's browser: loads the sign-in page, presses Continue, and hands the
// address the service sends it on to to the running application, as a second start would.
class PageBrowser final : public QObject
{
    Q_OBJECT

public:
    explicit PageBrowser(QString callbackFolder) : m_folder(std::move(callbackFolder))
    {
        m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }

    bool handedOver = false;

public Q_SLOTS:
    void open(const QUrl &url) { platform::launch(this, browse(url)); }

private:
    platform::Task<void> browse(QUrl url)
    {
        QNetworkReply *page = m_network.get(QNetworkRequest(url));
        co_await platform::replyFinished(page);
        page->deleteLater();
        const QUrlQuery query(url);
        QUrl action = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery);
        action.setPath(QStringLiteral("/cinderly/v1/auth/apple/return"));
        QNetworkRequest post(action);
        post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        const QByteArray form = "state=" + QUrl::toPercentEncoding(query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded))
                                + "&code=dev-code";
        QNetworkReply *returned = m_network.post(post, form);
        co_await platform::replyFinished(returned);
        const QString location = QString::fromUtf8(returned->rawHeader("Location"));
        returned->deleteLater();
        auto handOver = [location, folder = m_folder] { return tessel::SignInCallbackChannel::handOver(location, folder); };
        handedOver = co_await platform::runOnWorker(std::move(handOver));
    }

    QString m_folder;
    QNetworkAccessManager m_network;
    platform::TaskScope m_tasks{this};
};

// The road a new user walks, through the views of the running application: the clicks and the
// typing are the user's, the service's readings and confirmations come from its simulated grill,
// and every wait the application would sit out runs on the test clocks.
class Walk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        viewtest::useSoftwareRendererAndStyle();
        cinderly::CinderlyApplication::Options options;
        options.model = harness.environment();
        // Smokes, readings and the service's answers meet on the wall clock.
        options.model.now = [] { return cinderly::currentDate(); };
        options.trayIcon = false;
        application = std::make_unique<cinderly::CinderlyApplication>(std::move(options));
        // The program's views, as the program sets them before its launch.
        cinderly::WindowRegistry &windows = application->windows();
        windows.setContent(QStringLiteral("main"), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/MainWindow/RootView.qml")));
        windows.setContent(QStringLiteral("support"), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/MainWindow/SupportScreen.qml")));
        windows.setContent(QStringLiteral("settings"), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/Settings/SettingsWindowContent.qml")));
        windows.setContent(QStringLiteral("smoke"), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/SmokeDetail/SmokeDetailView.qml")));
        application->launch({});
        QQuickWindow *main = application->windows().window(QStringLiteral("main"));
        ASSERT_TRUE(main);
        user = std::make_unique<WindowUser>(*main);
    }

    void TearDown() override
    {
        user.reset();
        application.reset();
    }

    cinderly::AppModel &model() { return application->model(); }
    cinderly::FleetStore &store() { return *model().store(); }

    // The grill takes its next reading.
    void nextReading() { harness.serviceClock.advance(devservices::SimulatorsArea::readingInterval); }

    // Moves the application's clock on, tick by tick of its poll loop, until it follows the
    // smoker's live socket.
    bool followedLive()
    {
        const auto &sockets = harness.cinderly.area<devservices::LiveSocketArea>();
        const std::size_t before = sockets.resumeQueries().size();
        for (int tick = 0; tick < 8 && sockets.resumeQueries().size() == before; ++tick) {
            const std::size_t loads = harness.cinderly.received("GET", QStringLiteral("api/v1/smokers")).size();
            harness.clock.advance(std::chrono::seconds(10));
            // A tick that looks at the fleet is awaited before the next, so its feed has started.
            waitUntil([&] { return harness.cinderly.received("GET", QStringLiteral("api/v1/smokers")).size() > loads; },
                      std::chrono::milliseconds(200));
        }
        return waitUntil([&] { return sockets.resumeQueries().size() > before; });
    }

    void signIn();
    void addSimulatedSmoker();
    void startSmokeNow();
    void raiseSetpoint();

    AppHarness harness{{.storedAccount = false, .liveFeeds = true, .receivedLimit = 100'000}};
    std::unique_ptr<cinderly::CinderlyApplication> application;
    std::unique_ptr<WindowUser> user;
    QString smokerID;
    QString smokeID;
    const QString smokerName = QStringLiteral("Yard Simulator");
};

void Walk::signIn()
{
    ASSERT_TRUE(user->await(QStringLiteral("welcomeView")));
    EXPECT_EQ(user->text(QStringLiteral("welcomeTitle")), QStringLiteral("Cinderly"));
    // The callback reaches the waiting sign-in the way a second start hands it over.
    const QString callbackFolder = harness.folder.filePath(QStringLiteral("runtime"));
    tessel::SignInCallbackChannel channel;
    ASSERT_TRUE(channel.listen(callbackFolder));
    ASSERT_TRUE(waitUntil([&] { return model().account() != nullptr; }));
    QObject::connect(&channel, &tessel::SignInCallbackChannel::received, model().account(),
                     &tessel::AccountModel::handleSignInCallback);
    PageBrowser browser(callbackFolder);
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    ASSERT_TRUE(user->click(QStringLiteral("signInWithApple")));
    const bool signedIn = waitUntil([&] { return model().isSignedIn(); }, std::chrono::seconds(15));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ASSERT_TRUE(signedIn);
    EXPECT_TRUE(waitUntil([&] { return browser.handedOver; }));
    EXPECT_FALSE(model().account()->account()->accountID.isEmpty());
    // The Tessel service signed this device in with the code its page handed the browser.
    EXPECT_FALSE(harness.tessel.received().empty());
    ASSERT_TRUE(user->await(QStringLiteral("mainView")));
    EXPECT_FALSE(user->shown(QStringLiteral("welcomeView")));
}

void Walk::addSimulatedSmoker()
{
    // Nobody has a smoker yet: the first run's flow opens by itself, on the units, with no Cancel.
    ASSERT_TRUE(user->await(QStringLiteral("unitsStep")));
    EXPECT_FALSE(user->shown(QStringLiteral("setupCancel")));
    ASSERT_TRUE(user->click(QStringLiteral("unitTileF")));
    EXPECT_EQ(model().settings()->unitText(), QStringLiteral("F"));
    ASSERT_TRUE(user->click(QStringLiteral("addSmokerStep/addSimulator")));

    // The simulator path has no naming step: the name is typed in the simulator's own screen.
    ASSERT_TRUE(user->await(QStringLiteral("simulatorView")));
    EXPECT_EQ(user->text(QStringLiteral("saveSimulator")), QStringLiteral("Add Simulated Smoker"));
    EXPECT_EQ(user->text(QStringLiteral("simulatorName")), QStringLiteral("Simulated smoker"));
    ASSERT_TRUE(user->type(QStringLiteral("simulatorName"), QStringLiteral("   ")));
    EXPECT_FALSE(user->item(QStringLiteral("saveSimulator"))->isEnabled());
    ASSERT_TRUE(user->type(QStringLiteral("simulatorName"), smokerName));
    ASSERT_TRUE(user->click(QStringLiteral("saveSimulator")));

    ASSERT_TRUE(user->await(QStringLiteral("alertsStep")));
    const auto created = harness.cinderly.received("POST", QStringLiteral("api/v1/simulators"));
    ASSERT_EQ(created.size(), 1u);
    EXPECT_TRUE(created.front().body.contains(smokerName.toUtf8()));
    const auto &smokers = harness.cinderly.area<devservices::SmokersArea>().smokers();
    ASSERT_EQ(smokers.size(), 1u);
    EXPECT_EQ(smokers.front().smoker.name, smokerName);
    smokerID = smokers.front().smoker.id;
    const devservices::SimulatorsArea::Simulation *simulation =
        harness.cinderly.area<devservices::SimulatorsArea>().find(smokerID);
    ASSERT_TRUE(simulation);
    // The editor's parameters went with it: a running input heading for 225 °F.
    EXPECT_TRUE(simulation->parameters.running);
    EXPECT_EQ(simulation->parameters.setpoint, 225);

    ASSERT_TRUE(user->click(QStringLiteral("notNow")));
    ASSERT_TRUE(user->await(QStringLiteral("readyStep")));
    EXPECT_EQ(user->text(QStringLiteral("readyStep/pageTitle")), smokerName + QStringLiteral(" is ready"));
    EXPECT_EQ(user->text(QStringLiteral("startSmoke")), QStringLiteral("Start a Smoke with ") + smokerName);
    ASSERT_TRUE(user->click(QStringLiteral("readyDone")));

    // The dashboard shows the new smoker's card, not yet recording.
    ASSERT_TRUE(waitUntil([&] { return !user->shown(QStringLiteral("setupFlow")); }));
    EXPECT_TRUE(model().settings()->hasCompletedSetup());
    ASSERT_TRUE(user->await(QStringLiteral("smokerCard-") + smokerID));
    EXPECT_EQ(user->text(QStringLiteral("smokerCard-") + smokerID + QStringLiteral("/smokerName")), smokerName);
    EXPECT_TRUE(user->shown(QStringLiteral("smokerCard-") + smokerID + QStringLiteral("/notRecording")));
}

void Walk::startSmokeNow()
{
    ASSERT_TRUE(user->click(QStringLiteral("newSmokeButton")));
    ASSERT_TRUE(user->await(QStringLiteral("newSmokeContent")));
    ASSERT_TRUE(user->click(QStringLiteral("newSmokeContent/whenPicker/segment0")));
    // Two phases of the four a new smoke proposes: preheat and smoke.
    for (const QString &kind : {QStringLiteral("rest"), QStringLiteral("tenderize")}) {
        ASSERT_TRUE(user->click(QStringLiteral("newSmokeContent/phase-row-") + kind, Qt::RightButton));
        ASSERT_TRUE(user->click(QStringLiteral("removePhase")));
        ASSERT_TRUE(waitUntil([&] { return !user->shown(QStringLiteral("newSmokeContent/phase-row-") + kind); }));
    }
    ASSERT_TRUE(user->type(QStringLiteral("newSmokeContent/new-smoke-title"), QStringLiteral("Walk brisket")));
    ASSERT_TRUE(user->click(QStringLiteral("newSmokeContent/sheetConfirm")));

    // The smoke's own page opens over the section.
    ASSERT_TRUE(user->await(QStringLiteral("smokePage/smokeTitle"), false, std::chrono::seconds(15)));
    EXPECT_EQ(user->text(QStringLiteral("smokePage/smokeTitle")), QStringLiteral("Walk brisket"));
    const auto posted = harness.cinderly.received("POST", QStringLiteral("api/v1/smokes"));
    ASSERT_EQ(posted.size(), 1u);
    const auto &smokes = harness.cinderly.area<devservices::SmokesArea>().smokes();
    ASSERT_EQ(smokes.size(), 1u);
    smokeID = smokes.front().smoke.id;
    EXPECT_EQ(smokes.front().phases.size(), 2u);
    ASSERT_EQ(smokes.front().smoke.devices.size(), 1u);
    EXPECT_EQ(smokes.front().smoke.devices.front().smokerId, smokerID);

    // Started now, the smoke records the smoker: its readings reach the page's store live.
    ASSERT_TRUE(waitUntil([&] { return store().activeCook(smokerID).has_value(); }, std::chrono::seconds(15)));
    const QString cookID = store().activeCook(smokerID)->id;
    // The live service follows a recording smoker from its next look at the fleet, which its
    // poll loop takes once a minute.
    ASSERT_TRUE(followedLive());
    nextReading();
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<cinderly::Cook> cook = store().cook(cookID);
        return cook && !cook->readings.isEmpty();
    }));
}


void Walk::raiseSetpoint()
{
    const std::optional<cinderly::Smoke> smoke = store().smoke(smokeID);
    ASSERT_TRUE(smoke && smoke->devices.size() == 1);
    const QString deviceID = smoke->devices.front().id;
    ASSERT_TRUE(user->click(QStringLiteral("smokePage/deviceChip-") + deviceID));
    ASSERT_TRUE(user->await(QStringLiteral("deviceLiveView/setpointCapsule"), true));
    EXPECT_EQ(user->text(QStringLiteral("deviceLiveView/setpointText")), QStringLiteral("225°"));

    // Two steps up gather into one command once the debounce has passed.
    const auto commandsBefore = harness.cinderly.received("POST", QStringLiteral("api/v1/smokers/{}/commands")).size();
    ASSERT_TRUE(user->click(QStringLiteral("deviceLiveView/setpointPlus")));
    ASSERT_TRUE(user->click(QStringLiteral("deviceLiveView/setpointPlus")));
    EXPECT_TRUE(user->showsText(QStringLiteral("deviceLiveView/setpointText"), QStringLiteral("235°")));
    harness.clock.advance(std::chrono::milliseconds(700));
    ASSERT_TRUE(waitUntil([&] {
        return harness.cinderly.received("POST", QStringLiteral("api/v1/smokers/{}/commands")).size() == commandsBefore + 1;
    }));
    const devservices::DevRequest sent = harness.cinderly.received("POST", QStringLiteral("api/v1/smokers/{}/commands")).back();
    EXPECT_TRUE(sent.body.contains("235")) << sent.body.toStdString();
    ASSERT_TRUE(user->await(QStringLiteral("deviceLiveView/setpointCommandLine/statusText")));
    EXPECT_EQ(user->text(QStringLiteral("deviceLiveView/setpointCommandLine/statusText")), QStringLiteral("Sending 235°…"));
    // The grill sees the command at one reading and confirms it at the next, over the live socket.
    nextReading();
    nextReading();
    const devservices::SimulatorsArea::Simulation *simulation = harness.cinderly.area<devservices::SimulatorsArea>().find(smokerID);
    ASSERT_TRUE(simulation);
    EXPECT_EQ(simulation->parameters.setpoint, 235);
    ASSERT_TRUE(waitUntil([&] {
        return user->text(QStringLiteral("deviceLiveView/setpointCommandLine/statusText")).startsWith(QStringLiteral("Confirmed 235°"));
    })) << user->text(QStringLiteral("deviceLiveView/setpointCommandLine/statusText")).toStdString();
}

} // namespace

TEST_F(Walk, TheMainRoadThroughTheViews)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(addSimulatedSmoker());
    ASSERT_NO_FATAL_FAILURE(startSmokeNow());
    ASSERT_NO_FATAL_FAILURE(raiseSetpoint());
}

namespace {

TEST(EndToEnd, SignsInThroughTheServicePageAndFollowsTheSeededSmokers)
{
    AppHarness harness({.storedAccount = false,
                        .liveFeeds = true,
                        .clock = &platform::SuspendingClock::shared(),
                        .realServiceClock = true});
    const QString accountID = devservices::DevelopmentAccount::seed(harness.tessel, harness.cinderly, AppHarness::deviceID());

    cinderly::CinderlyApplication::Options options;
    options.model = harness.environment();
    options.trayIcon = false;
    cinderly::CinderlyApplication application(std::move(options));
    cinderly::AppModel &model = application.model();
    application.launch({});
    QQuickWindow *main = application.windows().window(QStringLiteral("main"));
    ASSERT_TRUE(main);
    ASSERT_TRUE(waitUntil([&] { return model.account() != nullptr; }));
    EXPECT_FALSE(model.showsMain());

    // The callback reaches the waiting sign-in the way a second start hands it over.
    const QString callbackFolder = harness.folder.filePath(QStringLiteral("runtime"));
    tessel::SignInCallbackChannel channel;
    ASSERT_TRUE(channel.listen(callbackFolder));
    QObject::connect(&channel, &tessel::SignInCallbackChannel::received, model.account(),
                     &tessel::AccountModel::handleSignInCallback);
    PageBrowser browser(callbackFolder);
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    model.account()->requestBrowserSignIn(main);
    const bool signedIn = waitUntil([&] { return model.isSignedIn(); }, std::chrono::seconds(15));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ASSERT_TRUE(signedIn);
    // The callback can sign in before the worker's answer is back on this thread.
    EXPECT_TRUE(waitUntil([&] { return browser.handedOver; }));
    EXPECT_EQ(model.account()->account()->accountID, accountID);

    ASSERT_TRUE(waitUntil([&] { return model.store()->hasLoaded() && model.store()->smokers().size() == 2; },
                          std::chrono::seconds(15)));
    QStringList names;
    for (const cinderly::Smoker &smoker : model.store()->smokers())
        names.append(smoker.name);
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Backyard"), QStringLiteral("Patio")}));
    ASSERT_EQ(model.store()->activeCooks().size(), 1);
    const QString cookID = model.store()->activeCooks().first().id;
    const qsizetype loaded = model.store()->cook(cookID)->readings.size();
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<cinderly::Cook> cook = model.store()->cook(cookID);
        return cook && cook->readings.size() > loaded;
    }, std::chrono::seconds(10)));
}

} // namespace
} // namespace apptest

#include "EndToEndTest.moc"
